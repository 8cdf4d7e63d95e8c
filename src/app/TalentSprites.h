#pragma once
// The talent board's drawings for the window front end: the twelve talent medallions ("talent_attack",
// ...), by the icon names of config/TalentItems.json, and the roulette highlight.
namespace TalentSprites {
void Register();
}
