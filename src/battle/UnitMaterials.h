#pragma once
// The looks of the units: one material per class and prestige model, and the enemy look. Until the art
// holder (MaterialManager.enemyMat) exists, the enemy material is named here.
#include <string>

#include "battle/UnitClass.h"
#include "engine/core/Math.h"

class UnitMaterials {
public:
    static constexpr const char* kEnemy = "enemyMat";
    static constexpr int kModelsPerClass = 5;

    // "Boy_P1" ... "Boy_P5".
    static std::string ForModel(UnitClass c, int model);
    // The class's body colour at model 0; later models are brighter.
    static engine::Vec4 ClassColor(UnitClass c);
    // Gives every unit material its colour (idempotent).
    static void Define();
};
