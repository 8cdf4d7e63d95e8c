/*
 * Gives the share of the upgrade price taken off by the UpgradeCost talent.
 */
#include "progression/UpgradeTalent.h"

#include "progression/TalentTree.h"

namespace UpgradeTalent {

float UpgradeCostPercent() {
    return TalentTree::m_Active ? TalentTree::PercentageValue(TreeType::UpgradeCost) : 0.0f;
}

} // namespace UpgradeTalent
