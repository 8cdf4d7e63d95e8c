#pragma once
// The talent values the weapons read from the talent tree (0 for a talent not learnt).
struct WeaponTalentValue {
    float percent = 0; // a fraction: 0.1 for 10 %
    float unit = 0;    // a plain number
};

class WeaponTalents {
public:
    // TalentTree.m_Active.
    static bool TreeActive();
    // The Boom talent (bomb instant kills and damage).
    static WeaponTalentValue Boom();
    // The equipment talents' percentage values, added to hand-weapon damage.
    static float MeleeEquipmentPercent();
    static float RangeEquipmentPercent();
};
