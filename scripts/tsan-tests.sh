#!/usr/bin/env bash
# Builds the stand-in service's tests and load benchmark with ThreadSanitizer in a build folder of its
# own and runs them: the service's unit and integration tests (the service in-process and as its own
# process, killed and restarted), then a short load in-process (hands and the probe at two levels,
# connections beyond the cap, and a flood of pictures). Any report, in a test or in a program a test
# starts, fails the run: reports are written to files, so none is lost with a child's exit status.
# Only what these runs need is built.
#
#   scripts/tsan-tests.sh        (TSAN_BUILD_DIR=build-tsan, JOBS=number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TSAN_BUILD_DIR:-build-tsan}
JOBS=${JOBS:-$(nproc)}

./scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DHC_WERROR=ON -DHC_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

. scripts/sanitizer-reports.sh
REPORTS=$(sanitizer_reports_folder "$BUILD_DIR")
# second_deadlock_stack: a lock-order report shows both stacks. The suppressions name one library
# and say why (scripts/tsan.supp).
export TSAN_OPTIONS="second_deadlock_stack=1:history_size=4:log_path=$REPORTS/tsan:suppressions=$(pwd)/scripts/tsan.supp"

status=0
guard=$(mktemp)
trap 'rm -f "$guard"' EXIT
./scripts/player-data-guard.sh snapshot "$guard"
# The build runs the test programs to list their tests: under the sanitizer like everything else.
if cmake --build "$BUILD_DIR" --parallel "$JOBS" --target unit_server integration_server harrow-club-server bench_server; then
  "$BUILD_DIR/tests/unit/server/unit_server" --gtest_brief=1 || status=1
  "$BUILD_DIR/tests/integration/server/integration_server" --gtest_brief=1 || status=1
  bench="$BUILD_DIR/bench/server/bench_server"
  "$bench" --levels 8,64 --seconds 1 >/dev/null || status=1
  "$bench" --levels 16 --seconds 1 --idle 200 --max-connections 64 >/dev/null || status=1
  "$bench" --pictures 200 >/dev/null || status=1
else
  status=1
fi
./scripts/player-data-guard.sh check "$guard" || status=1

sanitizer_reports_none tsan-tests "$REPORTS" || status=1

if [ "$status" -eq 0 ]; then
  echo "tsan-tests: the service's tests and a load run are clean under ThreadSanitizer"
fi
exit "$status"
