#pragma once
// The Viking hero: rage, a damage boost once per life when health falls to a threshold share. The
// values come from its ability component (VikingAbility); until that is wired the rage never fires.
#include "battle/P_Unit.h"

class Viking : public P_Unit {
public:
    int m_RequiredPresLevel = 1 << 30;
    float m_BoostedDamage = 0; // percent
    float m_HpThresHold = 0;   // percent of m_MaxHealth
    bool m_Boosted = false;

    void OnEnable() override;
    void DecreaseHealth(float damage) override;
};
