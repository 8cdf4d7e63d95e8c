/*
 * Guards the class index before the enum cast, so AbilityConfig::Of only sees 0 to 7.
 */
#include "progression/AbilityText.h"

#include "battle/AbilityConfig.h"
#include "battle/UnitClass.h"

namespace AbilityText {

std::string Description(int classIndex) {
    if (classIndex < 0 || classIndex >= 8) return "";
    return AbilityConfig::Of(static_cast<UnitClass>(classIndex)).GetDescription();
}

} // namespace AbilityText
