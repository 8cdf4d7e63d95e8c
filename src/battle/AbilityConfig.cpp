/*
 * Supplies the ability numbers of each hero class from a JSON file or, when that fails, from
 * values built in here. AbilityConfig::Of picks the type for a class and Loaded reads, checks and
 * keeps its one object, with a shared set of flags recording which classes are done. Every type's
 * Validate runs ValidateCommon first, then tests its own list, and reports the first problem as
 * text, an empty string meaning the file is accepted. Descriptions turn the saved prestige into a
 * list index and print the entry found there.
 */
#include "battle/AbilityConfig.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/platform/Log.h"
#include "game/ConfigFile.h"
#include "game/DataManager.h"
#include "weapons/WeaponUnit.h"

namespace {

// Indexed by the UnitClass value, so the order must follow the enum. The spelling is also part of
// each asset's file name, so changing a name here means renaming the file.
constexpr std::array<const char*, kUnitClassCount> kNames = {"Boy",  "Brusker", "Warrior", "Ninja",
                                                             "Sumo", "Viking",  "Dollaro", "Holigan"};

// A value that is no unit class falls back to slot 0, which keeps array lookups in bounds and
// agrees with Of, whose default case is the Boy.
int Index(UnitClass c) {
    int i = static_cast<int>(c);
    return IsUnitClass(i) ? i : 0;
}

// Up to 7 significant digits, as descriptions print numbers.
std::string Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 12.0 prints as 12 and 0.5 as 0.5.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

std::string Member(const std::string& name, const std::string& what) {
    return "member '" + name + "': " + what;
}

// Names the faulty entry the way it is found in the file: list "boostStrengh", index 2 and field
// "boostedDamage" give "boostStrengh[2].boostedDamage".
std::string Entry(const char* list, size_t i, const char* field = nullptr) {
    std::string s = std::string(list) + "[" + std::to_string(i) + "]";
    if (field) s += std::string(".") + field;
    return s;
}

// Both ends count as inside; NaN and infinities are refused.
bool InRange(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// One array serves every instantiation of Loaded, so Unload can reset all classes without naming
// their types.
std::array<bool, kUnitClassCount>& LoadedFlags() {
    static std::array<bool, kUnitClassCount> loaded{};
    return loaded;
}

// One object per class for the whole process: templates and units keep its address across reloads.
template <class T> const AbilityConfig& Loaded() {
    // The static belongs to one T, so each configuration type has its own object. Reloading
    // assigns into it, so held references see the new values, but pointers to entries of the old
    // lists must not be kept.
    static T value;
    bool& loaded = LoadedFlags()[static_cast<size_t>(Index(T::kClass))];
    if (loaded) return value;
    const std::string asset = AbilityConfig::AssetName(T::kClass);
    auto read = LoadCheckedConfig<T>(asset, OwnConfigCheck<T>);
    if (read) {
        value = std::move(read).value();
    } else {
        engine::Log::Warning(read.error() + "; using the built-in " + std::string(kNames[Index(T::kClass)]) +
                             " ability configuration");
        // The built-in values are assigned without a call to Validate, so an edit to any BuiltIn
        // has to respect that type's limits by hand.
        value = T::BuiltIn();
    }
    // Set after a fallback too, so a bad file is reported once and not read again until Unload.
    loaded = true;
    return value;
}

// Fills the shared members of a built-in configuration. With a required level of 1, prestige 0 is
// still locked and prestige 1 selects the first entry.
template <class T> T WithCommon(T t) {
    t.m_UnitClass = T::kClass;
    t.m_RequiredPresLevel = 1;
    return t;
}

} // namespace

int AbilityConfig::DescriptionLevel() const {
    // A class not yet at the required prestige describes what it will get.
    return std::max(0, GetStartAbilityLevel());
}

// With a required level of 1 and five entries, prestige 3 gives index 2, prestige 9 gives min(8,
// 4) = 4 and prestige 0 gives -1, meaning locked. An empty list can never give more than -1.
int AbilityConfig::AbilityLevelAt(int presLv) const {
    return std::min(presLv - m_RequiredPresLevel, GetCountAbilityNumber() - 1);
}

int AbilityConfig::GetStartAbilityLevel() const {
    // Without a data manager, unit data or a record for this class, the prestige counts as 0.
    int p = 0;
    if (DataManager* dm = DataManager::Instance(); dm && dm->unitData) {
        const auto& records = dm->unitData->unitLvData;
        const auto i = static_cast<size_t>(Index(m_UnitClass));
        if (i < records.size()) p = records[i].presLv;
    }
    return AbilityLevelAt(p);
}

std::string AbilityConfig::AssetName(UnitClass c) {
    return std::string("config/AbilityConfig_") + kNames[Index(c)];
}

const AbilityConfig& AbilityConfig::Of(UnitClass c) {
    switch (c) {
    case UnitClass::BRUSKER:
        return Loaded<BruskerAbilityConfig>();
    case UnitClass::WARRIOR:
        return Loaded<WarriorAbilityConfig>();
    case UnitClass::NINJA:
        return Loaded<NinjaAbilityConfig>();
    case UnitClass::SUMO:
        return Loaded<SumoAbilityConfig>();
    case UnitClass::VIKING:
        return Loaded<VikingAbilityConfig>();
    case UnitClass::DOLLARO:
        return Loaded<DollaroAbilityConfig>();
    case UnitClass::HOLIGAN:
        return Loaded<HoliganAbilityConfig>();
    default:
        return Loaded<BoyAbilityConfig>();
    }
}

// Only the flags are cleared. The objects stay alive with their old values, so references remain
// usable, and each class is read again at its next Of call.
void AbilityConfig::Unload() {
    LoadedFlags().fill(false);
}

// The class check catches a file saved under another class's name. A list with no entries is
// refused because a description needs at least the first level to print.
std::string AbilityConfig::ValidateCommon(UnitClass own, size_t count, const char* listName) const {
    if (m_UnitClass != own)
        return Member("m_UnitClass",
                      "describes another class than the file's " + std::string(kNames[Index(own)]));
    // 0 is allowed and opens the ability's first level at prestige 0.
    if (m_RequiredPresLevel < 0 || m_RequiredPresLevel > 1000)
        return Member("m_RequiredPresLevel", "must be 0 to 1000");
    if (count == 0) return Member(listName, "needs a value for at least one ability level");
    return {};
}

// --- BOY ---------------------------------------------------------------------------------------

std::string BoyAbilityConfig::GetDescription() const {
    return Num(GetBoostedPercent(DescriptionLevel())) + "% punch twice a time";
}

std::string BoyAbilityConfig::Validate() const {
    if (auto bad = ValidateCommon(kClass, attackTwicePercent.size(), "attackTwicePercent"); !bad.empty())
        return bad;
    // These are whole percents, so 10 means one punch in ten, unlike the Warrior's fractions.
    for (size_t i = 0; i < attackTwicePercent.size(); ++i)
        if (!InRange(attackTwicePercent[i], 0, 100))
            return Member(Entry("attackTwicePercent", i), "a chance in percent, 0 to 100");
    return {};
}

BoyAbilityConfig BoyAbilityConfig::BuiltIn() {
    BoyAbilityConfig c;
    // With the required level of 1, prestige 1 gives 10 percent, and prestige 5 or higher gives
    // 30.
    c.attackTwicePercent = {10, 15, 20, 25, 30};
    return WithCommon(c);
}

// --- BRUSKER -----------------------------------------------------------------------------------

std::string BruskerAbilityConfig::GetDescription() const {
    return "All weapons transform to be a gun!!!";
}

std::string BruskerAbilityConfig::Validate() const {
    // The gun range starts at kLevels and ends just before twice kLevels; the message prints that
    // last valid index, hence its minus one.
    if (auto bad = ValidateCommon(kClass, m_GunIndex.size(), "m_GunIndex"); !bad.empty()) return bad;
    // The held models are the swords of every level, then the guns of every level.
    for (size_t i = 0; i < m_GunIndex.size(); ++i)
        if (m_GunIndex[i] < WeaponUnit::kLevels || m_GunIndex[i] >= 2 * WeaponUnit::kLevels)
            return Member(Entry("m_GunIndex", i), "must name a gun model, " +
                                                      std::to_string(WeaponUnit::kLevels) + " to " +
                                                      std::to_string(2 * WeaponUnit::kLevels - 1));
    return {};
}

BruskerAbilityConfig BruskerAbilityConfig::BuiltIn() {
    BruskerAbilityConfig c;
    c.m_GunIndex = {9, 11, 13, 15, 17};
    return WithCommon(c);
}

// --- WARRIOR -----------------------------------------------------------------------------------

std::string WarriorAbilityConfig::GetDescription() const {
    const int gap = DescriptionLevel();
    // Boosts are stored as fractions and shown as percents: 0.25 prints as 25%.
    return "Boost hero's damge by " + Num(GetBoostedDamage(gap) * 100) + "% and health by " +
           Num(GetBoostedHealth(gap) * 100) + "%";
}

std::string WarriorAbilityConfig::Validate() const {
    if (auto bad = ValidateCommon(kClass, boostStrengh.size(), "boostStrengh"); !bad.empty()) return bad;
    // The lower limit stays above 0 so that the body can neither vanish nor turn inside out.
    if (!InRange(m_SacaleRatio, 0.1f, 10)) return Member("m_SacaleRatio", "a body scale, 0.1 to 10");
    if (!InRange(m_TimeStart, 0, 3600)) return Member("m_TimeStart", "seconds, 0 to 3600");
    for (size_t i = 0; i < boostStrengh.size(); ++i) {
        if (!InRange(boostStrengh[i].boostedDamage, 0, 100))
            return Member(Entry("boostStrengh", i, "boostedDamage"), "a fraction of 0 or more, at most 100");
        if (!InRange(boostStrengh[i].boostedHealth, 0, 100))
            return Member(Entry("boostStrengh", i, "boostedHealth"), "a fraction of 0 or more, at most 100");
    }
    return {};
}

WarriorAbilityConfig WarriorAbilityConfig::BuiltIn() {
    WarriorAbilityConfig c;
    c.m_SacaleRatio = 1.3f;
    c.m_TimeStart = 5.0f;
    // Each pair is the damage boost, then the health boost, in the member order of
    // WarriorBoostStrengh.
    c.boostStrengh = {{0.2f, 0.2f}, {0.25f, 0.25f}, {0.3f, 0.3f}, {0.4f, 0.4f}, {0.5f, 0.5f}};
    return WithCommon(c);
}

// --- NINJA -------------------------------------------------------------------------------------

std::string NinjaAbilityConfig::GetDescription() const {
    return "Throw " + std::to_string(GetKunaiNumber(DescriptionLevel())) + " shurikens to enemy";
}

// The number of offsets is a parameter so that a thrower with its own list can be checked against
// that list.
std::string NinjaAbilityConfig::Validate(size_t gapEntries) const {
    if (auto bad = ValidateCommon(kClass, m_KunaiNumber.size(), "m_KunaiNumber"); !bad.empty()) return bad;
    for (size_t i = 0; i < m_KunaiNumber.size(); ++i) {
        const int k = m_KunaiNumber[i];
        // A fan of n reads the aim offsets n mod 2 ... n mod 2 + n - 1.
        const long n = static_cast<long>(k) + 1;
        // With 8 offsets, k = 7 makes a fan of 8 that needs 0 + 8 entries and fits, while k = 8
        // makes a fan of 9 that needs 1 + 9 and is refused.
        if (k < 0 || n % 2 + n > static_cast<long>(gapEntries))
            return Member(Entry("m_KunaiNumber", i), "must be 0 or more and fit the " +
                                                         std::to_string(gapEntries) + " kunai aim offsets");
    }
    return {};
}

// Checks against the default list of offsets, for callers that have no thrower at hand.
std::string NinjaAbilityConfig::Validate() const {
    return Validate(DefaultKunaiGapDistance().size());
}

NinjaAbilityConfig NinjaAbilityConfig::BuiltIn() {
    NinjaAbilityConfig c;
    // Even values make odd fans, which start at offset index 1 and come out symmetric: 2 throws
    // three at 0, -1 and 1, and 4 adds -2 and 2.
    c.m_KunaiNumber = {2, 2, 4, 4, 6};
    return WithCommon(c);
}

// --- SUMO --------------------------------------------------------------------------------------

std::string SumoAbilityConfig::GetDescription() const {
    return "Taunt enemy each " + Num(GetSumoTauntWaitingTime(DescriptionLevel())) +
           " seconds to attract them attack it self";
}

std::string SumoAbilityConfig::Validate() const {
    if (auto bad = ValidateCommon(kClass, m_TauntWaitingTime.size(), "m_TauntWaitingTime"); !bad.empty())
        return bad;
    // 0 would taunt on every frame the state allows.
    for (size_t i = 0; i < m_TauntWaitingTime.size(); ++i)
        if (!InRange(m_TauntWaitingTime[i], 0.1f, 3600))
            return Member(Entry("m_TauntWaitingTime", i), "seconds, 0.1 to 3600");
    return {};
}

SumoAbilityConfig SumoAbilityConfig::BuiltIn() {
    SumoAbilityConfig c;
    // The wait shrinks with the level, so a higher prestige taunts more often.
    c.m_TauntWaitingTime = {12, 10, 9, 8, 7};
    return WithCommon(c);
}

// --- VIKING ------------------------------------------------------------------------------------

std::string VikingAbilityConfig::GetDescription() const {
    const int gap = DescriptionLevel();
    // Both values are already percents and print unscaled: the first built-in entry reads 50%
    // damage below 30% health.
    return "Boost damage by " + Num(GetBoostedDamage(gap)) + "% when health below " +
           Num(GetHpThresGoldToBoostDamage(gap)) + "%";
}

std::string VikingAbilityConfig::Validate() const {
    if (auto bad = ValidateCommon(kClass, m_BoostedStrenght.size(), "m_BoostedStrenght"); !bad.empty())
        return bad;
    for (size_t i = 0; i < m_BoostedStrenght.size(); ++i) {
        if (!InRange(m_BoostedStrenght[i].m_HpThresHold, 0, 100))
            return Member(Entry("m_BoostedStrenght", i, "m_HpThresHold"), "a percent, 0 to 100");
        // 10000 percent is a hundredfold boost, the same ceiling as the Warrior's fraction of 100.
        if (!InRange(m_BoostedStrenght[i].m_BoostedDamage, 0, 10000))
            return Member(Entry("m_BoostedStrenght", i, "m_BoostedDamage"), "a percent, 0 to 10000");
    }
    return {};
}

VikingAbilityConfig VikingAbilityConfig::BuiltIn() {
    VikingAbilityConfig c;
    // Each pair is the health threshold, then the damage boost; the order follows the members of
    // VikingBoostStrengh.
    c.m_BoostedStrenght = {{30, 50}, {30, 60}, {35, 70}, {35, 85}, {40, 100}};
    return WithCommon(c);
}

// --- DOLLARO -----------------------------------------------------------------------------------

std::string DollaroAbilityConfig::GetDescription() const {
    // Despite its name, GetDollaroRainTimePercent returns the cool-down in seconds.
    return "Each " + Num(GetDollaroRainTimePercent(DescriptionLevel())) +
           " seconds cast money rain and boost damage";
}

std::string DollaroAbilityConfig::Validate() const {
    if (auto bad = ValidateCommon(kClass, m_RainMoneyInfo.size(), "m_RainMoneyInfo"); !bad.empty())
        return bad;
    for (size_t i = 0; i < m_RainMoneyInfo.size(); ++i) {
        if (!InRange(m_RainMoneyInfo[i].m_DmgBoost, 0, 100))
            return Member(Entry("m_RainMoneyInfo", i, "m_DmgBoost"), "a fraction, 0 to 100");
        // 0 would turn every throw into a rain.
        if (!InRange(m_RainMoneyInfo[i].m_CdTime, 0.1f, 3600))
            return Member(Entry("m_RainMoneyInfo", i, "m_CdTime"), "seconds, 0.1 to 3600");
    }
    return {};
}

DollaroAbilityConfig DollaroAbilityConfig::BuiltIn() {
    DollaroAbilityConfig c;
    // Each pair is the damage boost as a fraction, then the cool-down: the first level adds half
    // the damage every 10 seconds, the last doubles it every 6.
    c.m_RainMoneyInfo = {{0.5f, 10}, {0.6f, 9}, {0.7f, 8}, {0.85f, 7}, {1.0f, 6}};
    return WithCommon(c);
}

// --- HOLIGAN -----------------------------------------------------------------------------------

std::string HoliganAbilityConfig::GetDescription() const {
    return "Knockout enemy each " + Num(GetKnockBackTime(DescriptionLevel())) + " seconds";
}

std::string HoliganAbilityConfig::Validate() const {
    if (auto bad = ValidateCommon(kClass, m_KnockBackTime.size(), "m_KnockBackTime"); !bad.empty())
        return bad;
    for (size_t i = 0; i < m_KnockBackTime.size(); ++i)
        if (!InRange(m_KnockBackTime[i], 0, 3600))
            return Member(Entry("m_KnockBackTime", i), "seconds, 0 to 3600");
    return {};
}

HoliganAbilityConfig HoliganAbilityConfig::BuiltIn() {
    HoliganAbilityConfig c;
    // Seconds per level, from 8 at the first down to 4 at the fifth and beyond.
    c.m_KnockBackTime = {8, 7, 6, 5, 4};
    return WithCommon(c);
}
