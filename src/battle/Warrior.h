#pragma once
// The Warrior hero: a damage and health boost once per life after a wait. The percentages come from
// its ability component (WarriorAbility); they stay 0 until that is wired.
#include "battle/P_Unit.h"

class Warrior : public P_Unit {
public:
    float m_BoostedDamagePercent = 0;
    float m_BoostedHealthPercent = 0;
    float m_BoostedDamage = 0;
    float m_BoostedHealth = 0;

    void SetupDmgAndHealthFormula(int presLv, int lv) override;
    void ActivateAbility() override;
};
