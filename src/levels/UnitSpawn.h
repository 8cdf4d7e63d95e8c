#pragma once
// One entry of a wave: `m_Amount` enemies of class `m_Type`, all bosses when `m_IsBoss` is 1.
#include <string_view>

struct UnitSpawn {
    // Enemy classes are the hero classes: BOY 0 ... HOLIGAN 7.
    static constexpr int kClassCount = 8;

    int m_Type = 0;
    int m_Amount = 0;
    int m_IsBoss = 0; // 1 = boss; any other value = normal

    UnitSpawn() = default;
    UnitSpawn(int type, int amount, int isBoss) : m_Type(type), m_Amount(amount), m_IsBoss(isBoss) {}

    bool IsBoss() const { return m_IsBoss == 1; }
    static constexpr bool IsEnemyClass(int type) { return type >= 0 && type < kClassCount; }
    // "BOY" ... "HOLIGAN"; empty for a value that is no class.
    static constexpr std::string_view ClassName(int type) {
        constexpr std::string_view names[kClassCount] = {"BOY",  "BRUSKER", "WARRIOR", "NINJA",
                                                         "SUMO", "VIKING",  "DOLLARO", "HOLIGAN"};
        return IsEnemyClass(type) ? names[type] : std::string_view{};
    }

    bool operator==(const UnitSpawn&) const = default;

    template <class V> void Visit(V& v) {
        v("m_Type", m_Type);
        v("m_Amount", m_Amount);
        v("m_IsBoss", m_IsBoss);
    }
};
