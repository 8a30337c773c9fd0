#!/usr/bin/env bash
# Dependencies point one way: app -> game -> engine. The engine knows nothing of the game or the app, the game
# nothing of the app, and the two folders every game folder leans on lean on nothing of the game but the shared
# types. Prints each include that points the wrong way and fails when there is one.
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}" || exit 2

status=0
# folder, includes it must not make, includes among those that it may make, why
check() {
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($2)" "$1" --include='*.h' --include='*.cpp' |
         grep -vE "#[[:space:]]*include[[:space:]]+\"($3)")
  if [ -n "$hits" ]; then
    echo "$4:"
    printf '%s\n' "$hits" | sed 's/^/  /'
    status=1
  fi
}

check engine 'game/|app/' '^$' "engine/ includes the game or the app"
check game 'app/' '^$' "game/ includes the app"
check game/shared 'game/' 'game/shared/' "game/shared includes another game folder"
check game/scene_services 'game/' 'game/(shared|scene_services)/' "game/scene_services includes another game folder"
[ $status -eq 0 ] && echo "include directions hold"
exit $status
