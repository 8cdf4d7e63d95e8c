/*
 * Names the unit materials and gives them their colours. ForModel builds the name that both Define
 * and the code dressing a unit use, so the two cannot drift apart. Define derives each model's
 * colour from ClassColor.
 */
#include "battle/UnitMaterials.h"

#include <algorithm>
#include <array>

#include "engine/graphics/MeshRenderer.h"

namespace {
constexpr std::array<const char*, kUnitClassCount> kNames = {"Boy",  "Brusker", "Warrior", "Ninja",
                                                             "Sumo", "Viking",  "Dollaro", "Holigan"};
} // namespace

std::string UnitMaterials::ForModel(UnitClass c, int model) {
    // An unknown class falls back to index 0, "Boy". The model is not checked and counts from 0,
    // so NINJA with model 2 gives "Ninja_P3".
    int i = IsUnitClass(static_cast<int>(c)) ? static_cast<int>(c) : 0;
    return std::string(kNames[i]) + "_P" + std::to_string(model + 1);
}

engine::Vec4 UnitMaterials::ClassColor(UnitClass c) {
    static const std::array<engine::Vec4, kUnitClassCount> colors = {{
        {0.25f, 0.55f, 0.95f, 1.0f}, // BOY: blue
        {1.00f, 0.50f, 0.08f, 1.0f}, // BRUSKER: orange
        {0.75f, 0.75f, 0.80f, 1.0f}, // WARRIOR: steel
        {0.20f, 0.20f, 0.25f, 1.0f}, // NINJA: black
        {0.95f, 0.85f, 0.70f, 1.0f}, // SUMO: skin
        {0.55f, 0.35f, 0.20f, 1.0f}, // VIKING: leather
        {0.20f, 0.75f, 0.35f, 1.0f}, // DOLLARO: green
        {0.70f, 0.30f, 0.85f, 1.0f}, // HOLIGAN: purple
    }};
    int i = IsUnitClass(static_cast<int>(c)) ? static_cast<int>(c) : 0;
    return colors[i];
}

void UnitMaterials::Define() {
    for (int c = 0; c < kUnitClassCount; ++c) {
        engine::Vec4 base = ClassColor(static_cast<UnitClass>(c));
        for (int m = 0; m < kModelsPerClass; ++m) {
            // Each prestige look is a little lighter, so a tier change reads at a glance.
            float t = 0.12f * static_cast<float>(m);
            // Moves the base colour towards white by t. For BOY at model 4, t is 0.48 and red
            // rises from 0.25 to 0.25 + 0.75 * 0.48 = 0.61.
            engine::Vec4 color = base + (engine::Vec4(1.0f) - base) * t;
            color.a = 1.0f;
            engine::Materials::Define(ForModel(static_cast<UnitClass>(c), m), color);
        }
        engine::Materials::Define(std::string(kNames[c]) + "_Skin", {0.95f, 0.80f, 0.65f, 1.0f});
    }
    engine::Materials::Define(kEnemy, {0.85f, 0.15f, 0.15f, 1.0f});
}
