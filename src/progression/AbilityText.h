#pragma once
// The one-line description of a class's ability at its saved prestige, as the upgrade cards show it.
#include <string>

namespace AbilityText {

// A class below its ability's prestige describes what it will get; "" for no class.
std::string Description(int classIndex);

} // namespace AbilityText
