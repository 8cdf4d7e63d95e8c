#pragma once
// The world map's drawings for the window front end: each area as a round island of its own land
// (meadow, dunes, glacier, volcano, jungle, castle) in its locked, fought and taken looks, and the
// crown at the end of the last area's bar, by the sprite names the map screen uses.
namespace MapSprites {
void Register();
}
