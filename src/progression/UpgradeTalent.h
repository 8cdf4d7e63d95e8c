#pragma once
// What the talent tree takes off upgrade prices. The tree does not exist yet: nothing is taken.
namespace UpgradeTalent {

// The UpgradeCost talent as a fraction (0.1 = 10 %).
float UpgradeCostPercent();

} // namespace UpgradeTalent
