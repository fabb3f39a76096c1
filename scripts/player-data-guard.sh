#!/usr/bin/env bash
# Proves that a test run left the player's own data folder alone: `snapshot FILE` records what the
# folder holds (or that there is none) before the run, `check FILE` compares it afterwards and fails,
# showing the difference, when anything was created, changed or removed. Both places the game could
# take for its default are watched: $XDG_DATA_HOME/harrow-club and ~/.local/share/harrow-club.
#
#   scripts/player-data-guard.sh snapshot FILE
#   scripts/player-data-guard.sh check FILE
set -euo pipefail

folders() {
  if [[ "${XDG_DATA_HOME:-}" == /* ]]; then echo "$XDG_DATA_HOME/harrow-club"; fi
  if [ -n "${HOME:-}" ]; then echo "$HOME/.local/share/harrow-club"; fi
}

describe() {
  local folder
  while read -r folder; do
    if [ -e "$folder" ]; then
      # Kind, size and modification time of everything below: a rewrite changes the time.
      find "$folder" -printf '%p %y %s %T@\n' | LC_ALL=C sort
    else
      echo "$folder absent"
    fi
  done < <(folders | LC_ALL=C sort -u)
}

case "${1:-}" in
  snapshot)
    describe >"$2"
    ;;
  check)
    if ! difference=$(describe | diff "$2" -); then
      echo "player-data-guard: the run changed the player's data folder (or a game ran meanwhile):" >&2
      echo "$difference" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 snapshot FILE | check FILE" >&2
    exit 2
    ;;
esac
