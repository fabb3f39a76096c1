#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; fails, too, when the run touched
# the player's own data folder (the tests must keep to folders of their own).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=$BUILD_DIR ./scripts/configure.sh
cmake --build "$BUILD_DIR" --parallel "$JOBS"
guard=$(mktemp)
trap 'rm -f "$guard"' EXIT
./scripts/player-data-guard.sh snapshot "$guard"
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$JOBS" --timeout 300) || status=$?
./scripts/player-data-guard.sh check "$guard" || status=1
exit "$status"
