#pragma once
// The loading screen's drawings for the window front end: the backdrop of an arena at dusk and the
// game's emblem (a shield with crossed swords).
namespace LoadingSprites {
void Register();
}
