#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game against the embedded service.
# Extra arguments go to the game (for example --screen 720x1280, or --service-url URL).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR=$BUILD_DIR ./scripts/configure.sh
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
if [ ! -x "$BUILD_DIR/harrow-club" ]; then
  echo "run.sh: built what exists so far; the game program harrow-club is not part of the build yet"
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; starting the game under xvfb-run (no window will be visible)"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/harrow-club" "$@"
fi
exec "$BUILD_DIR/harrow-club" "$@"
