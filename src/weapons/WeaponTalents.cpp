/*
 * Reads the weapons' talent values from TalentTree.
 */
#include "weapons/WeaponTalents.h"

#include "progression/TalentTree.h"

bool WeaponTalents::TreeActive() {
    return TalentTree::m_Active;
}

WeaponTalentValue WeaponTalents::Boom() {
    // With the tree inactive both values are 0, so a bomb keeps its base damage and kill chance.
    if (!TreeActive()) return {};
    return {TalentTree::PercentageValue(TreeType::Boom), TalentTree::UnitValue(TreeType::Boom)};
}

float WeaponTalents::MeleeEquipmentPercent() {
    return TalentTree::PercentageValue(TreeType::MeleeEquipment);
}

float WeaponTalents::RangeEquipmentPercent() {
    return TalentTree::PercentageValue(TreeType::RangeEquipment);
}
