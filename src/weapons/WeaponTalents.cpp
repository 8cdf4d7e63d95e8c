#include "weapons/WeaponTalents.h"

// TalentTree.m_Active and GetTalentValue(TreeType.Boom / MeleeEquipment / RangeEquipment) go here once
// the talent tree exists.
bool WeaponTalents::TreeActive() {
    return false;
}

WeaponTalentValue WeaponTalents::Boom() {
    if (!TreeActive()) return {};
    return {};
}

float WeaponTalents::MeleeEquipmentPercent() {
    return 0;
}

float WeaponTalents::RangeEquipmentPercent() {
    return 0;
}
