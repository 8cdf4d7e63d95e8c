/*
 * Maps item levels and hero ids to colours, clamping out-of-range input to the nearest end.
 */
#include "inventory/ItemColors.h"

#include <algorithm>
#include <array>

#include "battle/UnitClass.h"
#include "battle/UnitMaterials.h"

namespace {
// Unpacks 0xRRGGBB with full alpha: 0x4CC74C has red 0x4C = 76, which gives 76 / 255, about 0.298.
engine::Vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}
} // namespace

namespace ItemColors {
engine::Vec4 Level(int level) {
    static const std::array<int, 9> ladder = {0x9BA0A8, 0x4CC74C, 0x4080F2, 0x9E59E6, 0xFF8C1F,
                                              0xE63333, 0xFF6FB0, 0x20C9B0, 0xFFC729};
    return Rgb(ladder[static_cast<size_t>(std::clamp(level, 0, 8))]);
}
engine::Vec4 Hero(int id) {
    // Id 4 becomes class 0 and id 11 class 7.
    return UnitMaterials::ClassColor(static_cast<UnitClass>(std::clamp(id - 4, 0, 7)));
}
bool LevelWantsDarkText(int level) {
    return level == 8;
}
} // namespace ItemColors
