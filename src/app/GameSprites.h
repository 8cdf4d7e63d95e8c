#pragma once
// The game's own drawings and names for the window front end: currency, chests, weapons, heroes and
// pictograms, and the rule that turns the game's sprite names into them. The engine keeps only the
// generic UI shapes.
namespace GameSprites {
void Register();
}
