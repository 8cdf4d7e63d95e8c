#pragma once
// The hero classes' ability configuration assets: one value per ability level, chosen by how far the
// class's saved prestige is past the level the ability starts at. One JSON file per class,
// assets/config/AbilityConfig_<Name>.json, read on first use like the other configuration (every member
// present, then the struct's own check; a bad file is reported and the built-in values are used).
#include <algorithm>
#include <string>
#include <vector>

#include "battle/UnitClass.h"

class AbilityConfig {
public:
    UnitClass m_UnitClass = UnitClass::BOY;
    int m_RequiredPresLevel = 1;

    virtual ~AbilityConfig() = default;

    // The ability level index for the class's saved prestige level.
    virtual int GetStartAbilityLevel() const;
    virtual std::string GetDescription() const { return {}; }
    virtual int GetCountAbilityNumber() const { return 0; }
    virtual float GetBoostedDamage(int) const { return 0; }
    virtual float GetBoostedHealth(int) const { return 0; }
    virtual float GetBoostedPercent(int) const { return 0; }
    virtual int GetGunIndex(int) const { return 0; }
    virtual float GetKnockBackTime(int) const { return 0; }
    virtual float GetHpThresGoldToBoostDamage(int) const { return 0; }
    virtual float GetSumoTauntWaitingTime(int) const { return 0; }
    virtual int GetKunaiNumber(int) const { return 0; }
    virtual float GetDollaroRainDmgPercent(int) const { return 0; }
    virtual float GetDollaroRainTimePercent(int) const { return 0; }

    // The index at prestige level presLv: negative below the required level, the last one past the list.
    int AbilityLevelAt(int presLv) const;

    // "config/AbilityConfig_Boy".
    static std::string AssetName(UnitClass c);
    // The process-wide asset of a class, read on first use; addresses stay valid for the process.
    static const AbilityConfig& Of(UnitClass c);
    // Forget what was read; the next use reads the files again.
    static void Unload();

protected:
    // The members every class shares, and a list that has an entry for every ability level.
    std::string ValidateCommon(UnitClass own, size_t count, const char* listName) const;
    // The level a description prints: the first one while the ability is still locked.
    int DescriptionLevel() const;
    template <class V> void VisitCommon(V& v) {
        v("m_UnitClass", m_UnitClass);
        v("m_RequiredPresLevel", m_RequiredPresLevel);
    }
    // 0 below the required level; the last entry stays past the end.
    template <class T> static T At(const std::vector<T>& list, int gap) {
        if (gap < 0 || list.empty()) return T{};
        return list[std::min(static_cast<size_t>(gap), list.size() - 1)];
    }
};

class BoyAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::BOY;
    std::vector<float> attackTwicePercent;

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(attackTwicePercent.size()); }
    float GetBoostedPercent(int gap) const override { return At(attackTwicePercent, gap); }
    std::string Validate() const;
    static BoyAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("attackTwicePercent", attackTwicePercent);
    }
};

class BruskerAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::BRUSKER;
    std::vector<int> m_GunIndex;

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(m_GunIndex.size()); }
    int GetGunIndex(int gap) const override { return At(m_GunIndex, gap); }
    std::string Validate() const;
    static BruskerAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_GunIndex", m_GunIndex);
    }
};

struct WarriorBoostStrengh {
    float boostedDamage = 0; // fractions of the unit's own
    float boostedHealth = 0;
    template <class V> void Visit(V& v) {
        v("boostedDamage", boostedDamage);
        v("boostedHealth", boostedHealth);
    }
};

class WarriorAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::WARRIOR;
    float m_SacaleRatio = 1;
    float m_TimeStart = 0; // seconds
    std::vector<WarriorBoostStrengh> boostStrengh;

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(boostStrengh.size()); }
    float GetBoostedDamage(int gap) const override { return At(boostStrengh, gap).boostedDamage; }
    float GetBoostedHealth(int gap) const override { return At(boostStrengh, gap).boostedHealth; }
    std::string Validate() const;
    static WarriorAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_SacaleRatio", m_SacaleRatio);
        v("m_TimeStart", m_TimeStart);
        v("boostStrengh", boostStrengh);
    }
};

// The Ninja's kunai aim offsets (world x) as its template carries them.
inline const std::vector<int>& DefaultKunaiGapDistance() {
    static const std::vector<int> gaps = {0, 0, -1, 1, -2, 2, -3, 3};
    return gaps;
}

class NinjaAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::NINJA;
    std::vector<int> m_KunaiNumber; // one more than this is thrown

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(m_KunaiNumber.size()); }
    int GetKunaiNumber(int gap) const override { return At(m_KunaiNumber, gap); }
    // gapEntries: the length of the thrower's m_KunaiGapDistance, which every fan must fit.
    std::string Validate(size_t gapEntries) const;
    std::string Validate() const;
    static NinjaAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_KunaiNumber", m_KunaiNumber);
    }
};

class SumoAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::SUMO;
    std::vector<float> m_TauntWaitingTime; // seconds

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(m_TauntWaitingTime.size()); }
    float GetSumoTauntWaitingTime(int gap) const override { return At(m_TauntWaitingTime, gap); }
    std::string Validate() const;
    static SumoAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_TauntWaitingTime", m_TauntWaitingTime);
    }
};

struct VikingBoostStrengh {
    float m_HpThresHold = 0;   // percent of full health
    float m_BoostedDamage = 0; // percent of own damage
    template <class V> void Visit(V& v) {
        v("m_HpThresHold", m_HpThresHold);
        v("m_BoostedDamage", m_BoostedDamage);
    }
};

class VikingAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::VIKING;
    std::vector<VikingBoostStrengh> m_BoostedStrenght;

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(m_BoostedStrenght.size()); }
    float GetBoostedDamage(int gap) const override { return At(m_BoostedStrenght, gap).m_BoostedDamage; }
    float GetHpThresGoldToBoostDamage(int gap) const override {
        return At(m_BoostedStrenght, gap).m_HpThresHold;
    }
    std::string Validate() const;
    static VikingAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_BoostedStrenght", m_BoostedStrenght);
    }
};

struct RainMoneyInfo {
    float m_DmgBoost = 0; // fraction of own damage added to each rain bullet
    float m_CdTime = 0;   // seconds between rains
    template <class V> void Visit(V& v) {
        v("m_DmgBoost", m_DmgBoost);
        v("m_CdTime", m_CdTime);
    }
};

class DollaroAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::DOLLARO;
    std::vector<RainMoneyInfo> m_RainMoneyInfo;

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(m_RainMoneyInfo.size()); }
    float GetDollaroRainDmgPercent(int gap) const override { return At(m_RainMoneyInfo, gap).m_DmgBoost; }
    float GetDollaroRainTimePercent(int gap) const override { return At(m_RainMoneyInfo, gap).m_CdTime; }
    std::string Validate() const;
    static DollaroAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_RainMoneyInfo", m_RainMoneyInfo);
    }
};

class HoliganAbilityConfig : public AbilityConfig {
public:
    static constexpr UnitClass kClass = UnitClass::HOLIGAN;
    std::vector<float> m_KnockBackTime; // seconds between knockouts

    std::string GetDescription() const override;
    int GetCountAbilityNumber() const override { return static_cast<int>(m_KnockBackTime.size()); }
    float GetKnockBackTime(int gap) const override { return At(m_KnockBackTime, gap); }
    std::string Validate() const;
    static HoliganAbilityConfig BuiltIn();
    template <class V> void Visit(V& v) {
        VisitCommon(v);
        v("m_KnockBackTime", m_KnockBackTime);
    }
};

template <class T> struct AbilityConfigType { using type = T; };

// Calls f(AbilityConfigType<T>{}) for the configuration type of every class, in UnitClass order.
template <class F> void ForEachAbilityConfigType(F&& f) {
    f(AbilityConfigType<BoyAbilityConfig>{});
    f(AbilityConfigType<BruskerAbilityConfig>{});
    f(AbilityConfigType<WarriorAbilityConfig>{});
    f(AbilityConfigType<NinjaAbilityConfig>{});
    f(AbilityConfigType<SumoAbilityConfig>{});
    f(AbilityConfigType<VikingAbilityConfig>{});
    f(AbilityConfigType<DollaroAbilityConfig>{});
    f(AbilityConfigType<HoliganAbilityConfig>{});
}
