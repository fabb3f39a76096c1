#!/usr/bin/env bash
# A long fuzzing run: every program of fuzz/ for MINUTES minutes each (default 10), from the committed
# seeds and whatever earlier runs found (build-fuzz/fuzz-corpus/), with inputs of up to 1 MiB (the
# short run stops at 64 KiB) so that nesting and sizes beyond those can grow. See fuzz/README.md.
#
#   tools/fuzz-long.sh [MINUTES] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES=${1:-10}
shift || true
if ! [[ "$MINUTES" =~ ^[0-9]+$ ]] || [ "$MINUTES" -lt 1 ]; then
  echo "fuzz-long: the duration must be a whole number of minutes, not '$MINUTES'" >&2
  exit 2
fi
FUZZ_MAX_LEN=${FUZZ_MAX_LEN:-1048576} exec scripts/fuzz.sh "$((MINUTES * 60))" "$@"
