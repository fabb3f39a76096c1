# Sourced by the sanitizer runs (scripts/sanitized-tests.sh, scripts/tsan-tests.sh): the folder their
# reports are written to, and the verdict on what is in it. A report is written to a file, so none is
# lost with the exit status of a program a test started.

# Empties BUILD_FOLDER/sanitizer-reports and prints its absolute path.
sanitizer_reports_folder() {
  local folder
  folder="$(cd "$1" && pwd)/sanitizer-reports"
  rm -rf "$folder"
  mkdir -p "$folder"
  echo "$folder"
}

# Prints every report in FOLDER under the run's NAME; fails when there is one.
sanitizer_reports_none() {
  local name=$1 folder=$2
  [ -z "$(ls -A "$folder")" ] && return 0
  echo "$name: sanitizer reports:" >&2
  for report in "$folder"/*; do
    echo "--- $report" >&2
    cat "$report" >&2
  done
  return 1
}
