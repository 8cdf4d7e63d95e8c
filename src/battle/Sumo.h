#pragma once
// The Sumo hero: every m_MaxTauntTime seconds of fighting it taunts, and every enemy turns on it.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class SumoAbility;

class Sumo : public P_Unit {};

class SumoBehaviour : public P_Behaviour {
public:
    SumoAbility* m_SumoAbility = nullptr;
    float m_TauntTime = 0;
    float m_MaxTauntTime = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnTauntEnter() override;
    float AbilityValue() const override { return m_MaxTauntTime; }
};
