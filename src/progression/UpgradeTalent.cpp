/*
 * Supplies a zero cut, so prices lose only their fraction.
 */
#include "progression/UpgradeTalent.h"

namespace UpgradeTalent {

float UpgradeCostPercent() {
    return 0.0f;
}

} // namespace UpgradeTalent
