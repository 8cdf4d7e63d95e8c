#pragma once
// Game tuning, and the in-memory copies of the saved "isStart", "interAds" and "level".
#include <string>
#include <vector>

// Enemy damage and health are divided by their class's factors.
struct EnemyStrenghtFactor {
    int m_UnitClass = 0; // the hero class value; rows are read by index, this only labels them
    float m_DmgFactor = 0;
    float m_HpFactor = 0;

    template <class V> void Visit(V& v) {
        v("m_UnitClass", m_UnitClass);
        v("m_DmgFactor", m_DmgFactor);
        v("m_HpFactor", m_HpFactor);
    }
};

struct GameConfig {
    int m_StartingGold = 0;
    int isStart = 0;
    int interAds = 0;
    int level = 0;
    float manaSpdDefault = 0;
    int addedManaDefault = 0;
    float manaSpdX2 = 0;
    int addedManaX2 = 0;
    // Price of the next row of five inventory slots, by (unlocked slots - 28) / 5.
    std::vector<int> inventSlotGap;
    std::vector<EnemyStrenghtFactor> m_EnemyStrenghtFactor; // by hero class

    std::string Validate() const;
    static GameConfig BuiltIn();

    template <class V> void Visit(V& v) {
        v("m_StartingGold", m_StartingGold);
        v("isStart", isStart);
        v("interAds", interAds);
        v("level", level);
        v("manaSpdDefault", manaSpdDefault);
        v("addedManaDefault", addedManaDefault);
        v("manaSpdX2", manaSpdX2);
        v("addedManaX2", addedManaX2);
        v("inventSlotGap", inventSlotGap);
        v("m_EnemyStrenghtFactor", m_EnemyStrenghtFactor);
    }
};
