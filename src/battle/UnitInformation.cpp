/*
 * Holds the configuration of each hero class, read from JSON on first use and kept for the
 * process. Of is the way in: it has LoadCheckedConfig read the asset that AssetName names, with
 * ValidateFor as the check, and takes the values of BuiltIn when that fails. Either result is
 * cached in a static slot until Unload clears the flags, so a bad file is reported once and not at
 * each call. StatFormula stands apart from loading and works out a stat from a base, an increment,
 * a prestige and a level.
 */
#include "battle/UnitInformation.h"

#include <array>
#include <cmath>

#include "engine/assets/Json.h"
#include "engine/platform/Log.h"
#include "game/ConfigFile.h"

namespace {

// Indexed by the number of the class. The text becomes part of asset and material names, so
// changing an entry also changes which file is read.
constexpr std::array<const char*, kUnitClassCount> kNames = {"Boy",  "Brusker", "Warrior", "Ninja",
                                                             "Sumo", "Viking",  "Dollaro", "Holigan"};

// The value counts only while loaded is true; Unload drops the flag and leaves the old value in
// place.
struct Slot {
    UnitInformation value;
    bool loaded = false;
};

// The array is built on the first call and has a fixed size, so its elements never move and
// references handed out by Of keep their address.
std::array<Slot, kUnitClassCount>& Slots() {
    static std::array<Slot, kUnitClassCount> slots;
    return slots;
}

// A value outside the enum becomes 0, which keeps the name, slot and row lookups within their
// arrays.
int Index(UnitClass c) {
    int i = static_cast<int>(c);
    return IsUnitClass(i) ? i : 0;
}

bool Finite(float v) {
    return std::isfinite(v);
}

// Entry e holds the ability value of prestige e + 2; the last value stays.
std::vector<UnitAbilityConfig> AbilityFactors(std::initializer_list<float> byPrestige) {
    std::vector<float> values(byPrestige);
    std::vector<UnitAbilityConfig> out;
    for (size_t e = 0; e < 11; ++e) {
        // For {10, 15, 20, 25, 30} the entries are 15, 20, 25, 30 and then 30 for the remaining
        // seven; the first value is left out. The list must not be empty, as size() - 1 would
        // wrap.
        size_t i = std::min(e + 1, values.size() - 1);
        out.push_back({{values[i]}});
    }
    return out;
}

} // namespace

// With base 100, incr 10, presLv 2, lv 3 and maxPresLv 30, tier 1 gives 100 + 290 = 390 and tier 2
// adds 30, so the result is 420.
float UnitInformation::StatFormula(float base, float incr, int presLv, int lv, int maxPresLv) {
    // The loop would count prestige 1 as a full tier, so it is handled here with the actual level.
    if (presLv < 2) return base + incr * static_cast<float>(lv - 1);
    float value = 0.0f;
    for (int t = 1; t <= presLv; ++t) {
        if (t == 1) {
            // Level 1 is the base itself, so the first tier adds one increment fewer than the
            // later full tiers.
            value += base + incr * static_cast<float>(maxPresLv - 1);
        } else if (t < presLv) {
            value += incr * static_cast<float>(maxPresLv);
        } else {
            value += incr * static_cast<float>(lv);
        }
    }
    return value;
}

// Stops at the first problem, so one message names one member even when several are wrong.
std::string UnitInformation::Validate() const {
    auto member = [](const std::string& name, const std::string& what) {
        return "member '" + name + "': " + what;
    };
    if (!IsUnitClass(static_cast<int>(unitClass))) return member("unitClass", "not a hero class");
    const std::pair<const char*, float> numbers[] = {{"m_BaseDmg", m_BaseDmg},
                                                     {"m_DmgIncrs", m_DmgIncrs},
                                                     {"m_BaseHealth", m_BaseHealth},
                                                     {"m_HealthIncrs", m_HealthIncrs},
                                                     {"atkSpd", atkSpd},
                                                     {"baseAtkSpd", baseAtkSpd},
                                                     {"meleeWeaponRange", meleeWeaponRange},
                                                     {"meleeRange", meleeRange},
                                                     {"shootRange", shootRange},
                                                     {"basePriceFactor", basePriceFactor},
                                                     {"pricePresFactor", pricePresFactor},
                                                     {"runningSpeed", runningSpeed}};
    for (auto& [name, v] : numbers) {
        // NaN compares false with everything, so v < 0 alone would let it through; Finite rejects
        // it and infinity.
        if (!Finite(v) || v < 0) return member(name, "must be a number of 0 or more");
    }
    if (m_BaseHealth <= 0) return member("m_BaseHealth", "a unit needs health to stand");
    if (runningSpeed <= 0) return member("runningSpeed", "must be above 0");
    // The upgrade price table has one entry per level of a prestige tier.
    if (maxPresLv < 1 || maxPresLv > 30) return member("maxPresLv", "must be 1 to 30");
    if (claimPrice < 0) return member("claimPrice", "must be 0 or more");
    if (m_AbilityFactorAmount < 0) return member("m_AbilityFactorAmount", "must be 0 or more");
    for (size_t i = 0; i < m_AbilityFactor.size(); ++i) {
        // The amount is known not to be negative here, so the cast to size_t cannot turn it into a
        // huge number. An empty m_AbilityFactor passes, because there is no row to check.
        if (m_AbilityFactor[i].m_AbilityByLevel.size() < static_cast<size_t>(m_AbilityFactorAmount))
            return member("m_AbilityFactor[" + std::to_string(i) + "].m_AbilityByLevel",
                          "fewer values than m_AbilityFactorAmount");
    }
    return {};
}

std::string UnitInformation::ValidateFor(UnitClass c) const {
    if (std::string bad = Validate(); !bad.empty()) return bad;
    if (unitClass != c)
        return "member 'unitClass': describes another class than the file's " + std::string(kNames[Index(c)]);
    return {};
}

UnitInformation UnitInformation::BuiltIn(UnitClass c) {
    struct Row {
        float dmg, dmgIncr, hp, hpIncr, atk, melee, meleeWeapon, shoot, run;
        int claim;
        float priceFactor;
        bool pick;
        std::initializer_list<float> ability;
    };
    // The rows follow the same class order as kNames, and both are read with the same index.
    static const Row rows[kUnitClassCount] = {
        {10, 1.0f, 100, 10, 1.5f, 1.5f, 2.0f, 5.0f, 3.5f, 0, 1.0f, true, {10, 15, 20, 25, 30}},
        {12, 1.2f, 110, 11, 1.4f, 1.5f, 2.0f, 5.5f, 3.5f, 1500, 1.1f, true, {9, 11, 13, 15, 17}},
        {14, 1.4f, 130, 13, 1.3f, 1.6f, 2.2f, 5.0f, 3.5f, 3000, 1.2f, true, {0.2f, 0.25f, 0.3f, 0.4f, 0.5f}},
        {9, 0.9f, 80, 8, 1.2f, 4.5f, 2.0f, 5.0f, 4.0f, 4500, 1.3f, false, {2, 2, 4, 4, 6}},
        {8, 0.8f, 250, 25, 1.0f, 1.8f, 2.2f, 5.0f, 3.0f, 6000, 1.4f, true, {12, 10, 9, 8, 7}},
        {16, 1.6f, 140, 14, 1.2f, 1.6f, 2.2f, 5.0f, 3.5f, 9000, 1.5f, true, {50, 60, 70, 85, 100}},
        {10, 1.0f, 90, 9, 1.2f, 4.5f, 2.0f, 5.0f, 3.8f, 12000, 1.6f, false, {0.5f, 0.6f, 0.7f, 0.85f, 1.0f}},
        {15, 1.5f, 150, 15, 1.3f, 1.6f, 2.2f, 5.0f, 3.8f, 15000, 1.8f, true, {8, 7, 6, 5, 4}},
    };
    const Row& r = rows[Index(c)];
    std::string name = kNames[Index(c)];
    UnitInformation u;
    u.unitClass = static_cast<UnitClass>(Index(c));
    u.m_BaseDmg = r.dmg;
    u.m_DmgIncrs = r.dmgIncr;
    u.m_BaseHealth = r.hp;
    u.m_HealthIncrs = r.hpIncr;
    u.atkSpd = r.atk;
    u.baseAtkSpd = r.atk;
    u.meleeWeaponRange = r.meleeWeapon;
    u.meleeRange = r.melee;
    u.shootRange = r.shoot;
    u.claimPrice = r.claim;
    u.basePriceFactor = r.priceFactor;
    // Rounded to the hundredth, as the shipped files write it.
    u.pricePresFactor = std::round(r.priceFactor * 150.0f) / 100.0f;
    u.maxPresLv = 30;
    u.runningSpeed = r.run;
    u.unitSkinColour = name + "_Skin";
    u.unitAppearanceMat = name + "_P1";
    // AbilityFactors puts one value in each entry, so an amount of 1 passes the length check in
    // Validate.
    u.m_AbilityFactorAmount = 1;
    u.m_AbilityFactor = AbilityFactors(r.ability);
    u.m_CanPickWeapon = r.pick;
    return u;
}

std::string UnitInformation::AssetName(UnitClass c) {
    return std::string("config/UnitInformation_") + kNames[Index(c)];
}

UnitInformation& UnitInformation::Of(UnitClass c) {
    Slot& slot = Slots()[Index(c)];
    if (slot.loaded) return slot.value;
    std::string asset = AssetName(c);
    std::string problem;
    // The same reading as `brawlmore-sim validate` (ParseConfig).
    auto read =
        LoadCheckedConfig<UnitInformation>(asset, [c](const UnitInformation& u) { return u.ValidateFor(c); });
    if (!read) problem = read.error();
    if (problem.empty()) {
        slot.value = std::move(read).value();
    } else {
        engine::Log::Warning(problem + "; using the built-in UnitInformation");
        slot.value = BuiltIn(c);
    }
    // Set after a fallback too; otherwise each call would read the broken file and log the warning
    // again.
    slot.loaded = true;
    return slot.value;
}

// References from Of stay usable and show the old values until the next Of for that class
// overwrites them in place.
void UnitInformation::Unload() {
    for (Slot& s : Slots())
        s.loaded = false;
}
