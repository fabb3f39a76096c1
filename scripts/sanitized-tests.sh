#!/usr/bin/env bash
# Builds everything again with AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer in
# a build folder of its own, runs every test there (the end-to-end runs included), then runs the game
# headless against its embedded service. Any sanitizer report, in a test or in a program a test
# starts, fails the run: the reports are written to files, so none can be lost with a child's exit
# status. Built in Debug without optimisation: the time an optimised build takes is more than its
# faster tests give back.
#
#   scripts/sanitized-tests.sh        (SANITIZED_BUILD_DIR=build-asan, JOBS=number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${SANITIZED_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}

./scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DHC_WERROR=ON -DHC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null

. scripts/sanitizer-reports.sh
REPORTS=$(sanitizer_reports_folder "$BUILD_DIR")
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$REPORTS/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$REPORTS/ubsan"

# The game as a player starts it, headless, against the service in its own process: the whole
# start-up, a configuration from the service, some frames of the splash, and the way out.
run_game() {
  local dir
  dir=$(mktemp -d)
  printf 'wait 30\nscreenshot %s/splash.png\nquit\n' "$dir" >"$dir/script"
  local ok=1
  if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD_DIR/harrow-club" --headless --trace --service-url embedded \
      --time-scale 10 --data-dir "$dir/data" --script "$dir/script" >"$dir/game.log" 2>&1; then
    echo "sanitized-tests: the headless game run failed:" >&2
    ok=0
  elif [ ! -s "$dir/splash.png" ]; then
    echo "sanitized-tests: the headless game run drew no screenshot:" >&2
    ok=0
  fi
  [ "$ok" -eq 1 ] || cat "$dir/game.log" >&2
  rm -rf "$dir"
  [ "$ok" -eq 1 ]
}

status=0
guard=$(mktemp)
trap 'rm -f "$guard"' EXIT
./scripts/player-data-guard.sh snapshot "$guard"
# The build runs the test programs to list their tests: under the sanitizers like everything else.
if cmake --build "$BUILD_DIR" --parallel "$JOBS"; then
  (cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$JOBS" --timeout 300) || status=1
  run_game || status=1
else
  status=1
fi
./scripts/player-data-guard.sh check "$guard" || status=1

sanitizer_reports_none sanitized-tests "$REPORTS" || status=1

if [ "$status" -eq 0 ]; then
  echo "sanitized-tests: every test and the game run are clean under AddressSanitizer and UndefinedBehaviorSanitizer"
fi
exit "$status"
