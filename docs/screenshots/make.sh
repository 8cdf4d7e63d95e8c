#!/usr/bin/env bash
# Renders the screenshots in this folder with the windowed game; no display is needed.
# Usage: docs/screenshots/make.sh [BUILD_DIR]   (default build/release)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build/release}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
shot() {
    "$build/src/brawlmore" --script "$here/$1.sim" --screenshot "$here/$2.png" "${@:3}" || status=1
}
shot loading loading
shot main main
shot settings settings
shot field field
shot battle battle
shot battle-late battle-late
shot battle battle-overlay --overlay
# The level editor beside a battle, in a window wide enough to show both.
shot editor editor --editor 10 --width 1400 --height 960
shot battle-cast battle-cast
shot dice dice
shot battle-hud battle-hud
shot battle-fx battle-fx
shot lose lose
# These restart the game with edited progress, which needs a save folder.
scratch="$(mktemp -d)"
mkdir -p "$scratch/win" "$scratch/classes" "$scratch/boss" "$scratch/upgrade" "$scratch/special" "$scratch/wheel" \
    "$scratch/wheel-claim" "$scratch/lootbox" "$scratch/box-open" "$scratch/rating" \
    "$scratch/tutorial" "$scratch/tutorial-skill" "$scratch/talent" "$scratch/talent-result" \
    "$scratch/worldmap"
# A level without a free chest, so the win popup shows alone.
shot win win --data-dir "$scratch/win"
# The eight hero classes side by side on the arena.
shot classes classes --data-dir "$scratch/classes"
shot boss boss --data-dir "$scratch/boss"
# The heroes screen after some upgrades, a prestige and two claims.
shot upgrade upgrade --data-dir "$scratch/upgrade"
# The main spin wheel open at level 5, and its claim panel after a spin bought with gems.
shot wheel wheel --data-dir "$scratch/wheel"
shot wheel-claim wheel-claim --data-dir "$scratch/wheel-claim"
# The special reward's panel, opened from its button after a won level.
shot special special --data-dir "$scratch/special"
# The box popup with boxes in stock, and an epic box opened with its rewards revealed.
shot lootbox lootbox --data-dir "$scratch/lootbox"
shot box-open box-open --data-dir "$scratch/box-open"
# A rewarded video counting down, and the rating prompt after the win wheel at level 6.
shot rewarded rewarded
shot rating rating --data-dir "$scratch/rating"
# The tutorial: the weapon step of a new player's first battle, the merge step in the bag after the free
# box, and the skill pointer of the heroes screen at level 4.
shot tutorial-weapon tutorial-weapon
shot tutorial tutorial --data-dir "$scratch/tutorial"
shot tutorial-skill tutorial-skill --data-dir "$scratch/tutorial-skill"
# The talent board with some talents learnt, and the result popup after a point is bought.
shot talent talent --data-dir "$scratch/talent"
shot talent-result talent-result --data-dir "$scratch/talent-result"
# The world map after level 10: the first area taken and the marker landed on the second.
shot worldmap worldmap --data-dir "$scratch/worldmap"
# The inventory at level 5 with merged items and the slots that open later, and the buy-row popup.
mkdir -p "$scratch/inventory" "$scratch/inventory-unlock"
shot inventory inventory --data-dir "$scratch/inventory"
shot inventory-unlock inventory-unlock --data-dir "$scratch/inventory-unlock"
# A battle in each of the six environments (areas 0-5), each at a level of its own area.
for k in 0 1 2 3 4 5; do
    mkdir -p "$scratch/envi-$k"
    shot "envi-$k" "envi-$k" --data-dir "$scratch/envi-$k"
done
# Every vector drawing of the sprite registry, as the window test draws it.
BRAWLMORE_SPRITE_SHEET="$here/sprites.png" "$build/tests/window_tests" --gtest_filter='SpriteSheet.*' >/dev/null &&
    echo "wrote $here/sprites.png" || status=1
# Every item at its nine levels and every hero's prestige looks, as the inventory tiles show them.
BRAWLMORE_ITEM_SHEET="$here/items.png" "$build/tests/window_tests" --gtest_filter='ItemSheet.*' >/dev/null &&
    echo "wrote $here/items.png" || status=1
rm -rf "$scratch"
exit $status
