#pragma once
// The game's item drawings for the window front end: every weapon (chain and level), every hero
// (class and prestige look), the item tiles and slot frames, by the sprite names the inventory uses.
namespace ItemSprites {
void Register();
}
