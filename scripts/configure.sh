#!/usr/bin/env bash
# Configures the build folder (BUILD_DIR, default build) the one way that ./run.sh and ./test.sh share:
# had they configured it differently, each would rebuild much of what the other had just built.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B "${BUILD_DIR:-build}" -G Ninja -DHC_WERROR=ON >/dev/null
