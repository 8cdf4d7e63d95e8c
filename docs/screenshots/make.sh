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
shot main main
shot field field
shot battle battle
shot battle-late battle-late
shot battle battle-overlay --overlay
shot inventory inventory
shot battle-cast battle-cast
shot dice dice
shot battle-hud battle-hud
shot win win
shot lose lose
# These restart the game with edited progress, which needs a save folder.
scratch="$(mktemp -d)"
mkdir -p "$scratch/classes" "$scratch/boss" "$scratch/upgrade"
# The eight hero classes side by side on the arena.
shot classes classes --data-dir "$scratch/classes"
shot boss boss --data-dir "$scratch/boss"
# The heroes screen after some upgrades, a prestige and two claims.
shot upgrade upgrade --data-dir "$scratch/upgrade"
# Every vector drawing of the sprite registry, as the window test draws it.
BRAWLMORE_SPRITE_SHEET="$here/sprites.png" "$build/tests/window_tests" --gtest_filter='SpriteSheet.*' >/dev/null &&
    echo "wrote $here/sprites.png" || status=1
# Every item at its nine levels and every hero's prestige looks, as the inventory tiles show them.
BRAWLMORE_ITEM_SHEET="$here/items.png" "$build/tests/window_tests" --gtest_filter='ItemSheet.*' >/dev/null &&
    echo "wrote $here/items.png" || status=1
rm -rf "$scratch"
exit $status
