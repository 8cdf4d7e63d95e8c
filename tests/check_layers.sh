#!/usr/bin/env bash
# The engine never includes game code nor names the game, and the headless programs link no window
# library.
set -euo pipefail
src="$1"; shift
bad=$(grep -rnE '#include\s+"(core|game|levels|battle|weapons|inventory|progression|rewards|ui|fx|services|scenes|app)/' \
  "$src/engine" || true)
if [ -n "$bad" ]; then
  echo "src/engine includes game headers:"; echo "$bad"; exit 1
fi
bad=$(grep -rnE '#include\s+[<"](SDL|epoxy|GL/|imgui)' "$src/engine" --include='*.h' --include='*.cpp' \
  | grep -v "^$src/engine/render/" || true)
if [ -n "$bad" ]; then
  echo "window libraries used outside src/engine/render:"; echo "$bad"; exit 1
fi
# No game word in the engine: the list in game_words.txt, and the state names of the game's unit body
# model as quoted strings (plain words such as Run or Idle are ordinary English in code).
words="$(dirname "$0")/game_words.txt"
patterns=$(grep -vE '^\s*(#|!|$)' "$words")
spared=$(sed -n 's/^!//p' "$words")
unit_json="$src/../assets/anim/Unit.json"
if [ -f "$unit_json" ]; then
  states=$(python3 -c 'import json,sys; print("\n".join(s["name"] for s in json.load(open(sys.argv[1]))["states"]))' \
    "$unit_json")
  for s in $states; do
    grep -qxF "$s" <<<"$spared" || patterns+=$'\n'"\"$s\""
  done
fi
bad=$(grep -rnE --include='*.h' --include='*.cpp' -f <(printf '%s\n' "$patterns") "$src/engine" || true)
if [ -n "$bad" ]; then
  echo "src/engine names the game (tests/game_words.txt):"; echo "$bad"; exit 1
fi
for bin in "$@"; do
  [ -f "$bin" ] || continue
  if readelf -d "$bin" | grep -E 'NEEDED.*(SDL|libGL|libEGL|epoxy|imgui)'; then
    echo "$bin links a window library"; exit 1
  fi
done
echo "layering ok"
