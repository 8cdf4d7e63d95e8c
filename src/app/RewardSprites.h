#pragma once
// The reward screens' drawings for the window front end: the spin wheel's sectors, rim, hub and
// pointer, its prize pictures and the doubled badge, by the sprite names the screens use.
namespace RewardSprites {
void Register();
}
