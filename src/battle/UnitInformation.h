#pragma once
// The per-class configuration asset of a hero class, shared by its hero and enemy templates:
// stats by level, ranges, prices, looks and whether it picks up hand weapons.
// One JSON file per class, assets/config/UnitInformation_<Name>.json, read on first use.
#include <string>
#include <string_view>
#include <vector>

#include "battle/UnitClass.h"

struct UnitAbilityConfig {
    std::vector<float> m_AbilityByLevel;

    template <class V> void Visit(V& v) { v("m_AbilityByLevel", m_AbilityByLevel); }
};

class UnitInformation {
public:
    UnitClass unitClass = UnitClass::BOY;
    float m_BaseDmg = 0;
    float m_DmgIncrs = 0;
    float m_BaseHealth = 0;
    float m_HealthIncrs = 0;
    float atkSpd = 0;
    float baseAtkSpd = 0;
    float meleeWeaponRange = 0;
    float meleeRange = 0;
    float shootRange = 0;
    int claimPrice = 0;
    float basePriceFactor = 0;
    float pricePresFactor = 0;
    int maxPresLv = 0; // levels in one prestige tier
    float runningSpeed = 0;
    std::string unitSkinColour; // material names
    std::string unitAppearanceMat;
    int m_AbilityFactorAmount = 0;
    std::vector<UnitAbilityConfig> m_AbilityFactor;
    bool m_CanPickWeapon = false;

    // base + incr x (level index - 1), level index = (presLv - 1) x maxPresLv + lv, summed tier by
    // tier in floats in the order the stats have always been computed, so results match to the bit.
    static float StatFormula(float base, float incr, int presLv, int lv, int maxPresLv);
    float DamageAt(int presLv, int lv) const {
        return StatFormula(m_BaseDmg, m_DmgIncrs, presLv, lv, maxPresLv);
    }
    float HealthAt(int presLv, int lv) const {
        return StatFormula(m_BaseHealth, m_HealthIncrs, presLv, lv, maxPresLv);
    }

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    // Validate, and the file describes class `c` (the check of config/UnitInformation_<c>.json, used by
    // the loader and by `brawlmore-sim validate` alike).
    std::string ValidateFor(UnitClass c) const;
    // The shipped values of a class, used when its file cannot be read.
    static UnitInformation BuiltIn(UnitClass c);

    // "config/UnitInformation_Boy".
    static std::string AssetName(UnitClass c);
    // The process-wide asset of a class, read on first use (a bad file is reported and the built-in
    // values are used). Addresses stay valid for the whole process.
    static UnitInformation& Of(UnitClass c);
    // Forget what was read; the next use reads the files again.
    static void Unload();

    template <class V> void Visit(V& v) {
        v("unitClass", unitClass);
        v("m_BaseDmg", m_BaseDmg);
        v("m_DmgIncrs", m_DmgIncrs);
        v("m_BaseHealth", m_BaseHealth);
        v("m_HealthIncrs", m_HealthIncrs);
        v("atkSpd", atkSpd);
        v("baseAtkSpd", baseAtkSpd);
        v("meleeWeaponRange", meleeWeaponRange);
        v("meleeRange", meleeRange);
        v("shootRange", shootRange);
        v("claimPrice", claimPrice);
        v("basePriceFactor", basePriceFactor);
        v("pricePresFactor", pricePresFactor);
        v("maxPresLv", maxPresLv);
        v("runningSpeed", runningSpeed);
        v("unitSkinColour", unitSkinColour);
        v("unitAppearanceMat", unitAppearanceMat);
        v("m_AbilityFactorAmount", m_AbilityFactorAmount);
        v("m_AbilityFactor", m_AbilityFactor);
        v("m_CanPickWeapon", m_CanPickWeapon);
    }
};
