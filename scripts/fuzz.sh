#!/usr/bin/env bash
# Builds the libFuzzer programs (fuzz/, clang with AddressSanitizer and UndefinedBehaviorSanitizer) in a
# build folder of their own and runs each of them from its committed seed corpus for a while.
#
#   scripts/fuzz.sh [SECONDS] [NAME...]
#
# SECONDS: how long each program runs (default 10); NAME: run only these (json_reader, bitmap_font, ...;
# default every program). Up to FUZZ_JOBS programs (default 8) run at once, each on one core.
# Fails when any program reports a crash, a hang (an input that takes more than FUZZ_TIMEOUT seconds,
# default 10), a leak, an out-of-memory or a sanitizer report (FUZZ_MAX_LEN bounds an input, default
# 65536 bytes); the input that did it is kept as
# BUILD_DIR/findings/NAME-..., and the program's log is BUILD_DIR/fuzz-logs/NAME.log. New inputs
# found are kept in BUILD_DIR/fuzz-corpus/NAME, so later runs start from them.
#
# Reproduce a finding: BUILD_DIR/fuzz/NAME_fuzzer BUILD_DIR/findings/NAME-crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-10}
shift || true
BUILD_DIR=${BUILD_DIR:-build-fuzz}
JOBS=${FUZZ_JOBS:-8}
TIMEOUT=${FUZZ_TIMEOUT:-10}
MAX_LEN=${FUZZ_MAX_LEN:-65536}
CC_FUZZ=${CC_FUZZ:-clang-14}
CXX_FUZZ=${CXX_FUZZ:-clang++-14}

if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ]; then
  echo "fuzz: the duration must be a whole number of seconds, not '$SECONDS_EACH'" >&2
  exit 2
fi
for tool in "$CC_FUZZ" "$CXX_FUZZ"; do
  if ! command -v "$tool" >/dev/null; then
    echo "fuzz: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 2
  fi
done

launcher=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  CC=$CC_FUZZ CXX=$CXX_FUZZ cmake -S . -B "$BUILD_DIR" -G Ninja -DHC_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$BUILD_DIR" --target fuzzers --parallel "$JOBS"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzzer.cpp; do
    base=$(basename "$source" .cpp)
    names+=("${base%_fuzzer}")
  done
fi

mkdir -p "$BUILD_DIR/findings" "$BUILD_DIR/fuzz-logs"
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Runs one program and leaves libFuzzer's exit status (0 when nothing was found) in NAME.rc.
run_one() {
  local name=$1
  local program="$BUILD_DIR/fuzz/${name}_fuzzer"
  local seeds="fuzz/corpus/$name"
  local work="$BUILD_DIR/fuzz-corpus/$name"
  local log="$BUILD_DIR/fuzz-logs/$name.log"
  if [ ! -x "$program" ]; then
    echo "no program $program" >"$log"
    echo 2 >"$BUILD_DIR/fuzz-logs/$name.rc"
    report "$name"
    return
  fi
  mkdir -p "$work"
  local corpora=("$work")
  [ -d "$seeds" ] && corpora+=("$seeds")
  # The first corpus folder takes what the run finds; the committed seeds are only read.
  local rc=0
  "$program" -max_total_time="$SECONDS_EACH" -timeout="$TIMEOUT" -rss_limit_mb=2048 -max_len="$MAX_LEN" \
    -print_final_stats=1 -artifact_prefix="$BUILD_DIR/findings/$name-" "${corpora[@]}" >"$log" 2>&1 || rc=$?
  echo "$rc" >"$BUILD_DIR/fuzz-logs/$name.rc"
  report "$name"
}

# Says how one program's run ended, the moment it ends. Programs end while others still run, so each
# report is written in one piece.
report() {
  local name=$1
  local log="$BUILD_DIR/fuzz-logs/$name.log"
  if grep -q '^no program ' "$log"; then
    echo "fuzz: $name: there is no such program (fuzz/${name}_fuzzer.cpp)" >&2
  elif [ "$(cat "$BUILD_DIR/fuzz-logs/$name.rc")" = 0 ]; then
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $name: no finding in $SECONDS_EACH s ($runs inputs)"
  else
    local excerpt
    excerpt=$(grep -E 'ERROR|SUMMARY|runtime error|expectation failed|Test unit written|no program|#[0-9]+ 0x' \
      "$log" | head -40 || true)
    printf 'fuzz: %s: FOUND A FAULT; log %s:\n%s\n' "$name" "$log" "$excerpt" >&2
  fi
}

echo "fuzz: ${#names[@]} programs, $SECONDS_EACH s each, $JOBS at a time"
for name in "${names[@]}"; do rm -f "$BUILD_DIR/fuzz-logs/$name.rc"; done
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
wait
failed=()
for name in "${names[@]}"; do
  [ "$(cat "$BUILD_DIR/fuzz-logs/$name.rc" 2>/dev/null)" = 0 ] || failed+=("$name")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every program ran clean"
