#pragma once
// What the talent tree takes off upgrade prices: nothing until the board is unlocked (TalentTree::m_Active).
namespace UpgradeTalent {

// The UpgradeCost talent as a fraction (0.1 = 10 %).
float UpgradeCostPercent();

} // namespace UpgradeTalent
