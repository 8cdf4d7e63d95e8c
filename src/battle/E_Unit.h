#pragma once
// Enemy units: their class's strength factors divide the level's stats.
#include "battle/Unit.h"

class E_Unit : public Unit {
public:
    void OnEnable() override;
    void SetEnemyStrenghtByFactor() override;
};
