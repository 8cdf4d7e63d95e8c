// The upgrade screen draws its cards: the names, levels, prices and ability lines as text, and every
// class's portrait on its rarity tile, unlocked or locked.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "WindowTestSupport.h"
#include "app/ScriptRunner.h"
#include "progression/UnitCardUI.h"
#include "progression/UpgrdBtnStt.h"

namespace windowtest {
namespace {

// Share of the pixels in a box around `c` that are light (text is white or light grey on dark cards).
float LightShare(const FrameImage& img, Vec2 c, float halfW, float halfH) {
    int light = 0, all = 0;
    for (float y = -halfH; y <= halfH; y += 1.0f)
        for (float x = -halfW; x <= halfW; x += 1.0f) {
            Vec4 p = img.Pixel(static_cast<int>(c.x + x), static_cast<int>(c.y + y));
            light += p.r > 0.65f && p.g > 0.65f && p.b > 0.65f;
            ++all;
        }
    return static_cast<float>(light) / static_cast<float>(all);
}

// Distinct quantised colours in a box: a drawn portrait has many, an empty tile one or two.
size_t ColoursIn(const FrameImage& img, Vec2 c, float half) {
    std::set<int> seen;
    for (float y = -half; y <= half; y += 1.0f)
        for (float x = -half; x <= half; x += 1.0f) {
            Vec4 p = img.Pixel(static_cast<int>(c.x + x), static_cast<int>(c.y + y));
            seen.insert(static_cast<int>(p.r * 15) * 256 + static_cast<int>(p.g * 15) * 16 +
                        static_cast<int>(p.b * 15));
        }
    return seen.size();
}

constexpr Rarity kRarity[8] = {Rarity::COMMON, Rarity::COMMON, Rarity::RARE,      Rarity::RARE,
                               Rarity::EPIC,   Rarity::EPIC,   Rarity::LEGENDARY, Rarity::LEGENDARY};

TEST(UpgradeScreen, DrawsItsCardsTextAndPortraits) {
    // The Brusker joins through a hero item; the rest but the Boy stay locked.
    const std::string script = "give 5 0\ntap Btn_UpgradePopup\nframes 20\ncheck_frame\n";
    ScriptResult run = RunWithFrameChecks(script, "upgrade", [](const GameFrame& f) {
        const FrameImage& img = f.image;
        const float u = f.unit;
        for (int c = 0; c < 8; ++c) {
            const std::string card = "card_" + std::to_string(c) + "/";
            SCOPED_TRACE(card);
            // Centred texts: the level on its bar, the ability line, the control's price.
            for (const char* name : {"txt_Lv", "txt_Skill"}) {
                float share = LightShare(img, f.Centre(card + name), 40 * u, 22 * u);
                EXPECT_GT(share, 0.02f) << name << " draws no text";
                EXPECT_LT(share, 0.8f) << name << " is a light box";
            }
            // The name starts at the left of its box.
            float name = LightShare(img, f.Centre(card + "txt_Name") - Vec2(100 * u, 0), 30 * u, 12 * u);
            EXPECT_GT(name, 0.02f) << "the class name draws no text";
            // The portrait on a tile of the card's rarity colour.
            Vec2 icon = f.Centre(card + "img_UnitIcon");
            EXPECT_GE(ColoursIn(img, icon, 40 * u), 6u) << "no portrait drawn";
            EXPECT_GT(RegionMatch(img, f.Centre(card + "img_UnitTile") + Vec2(0, -64 * u), 1,
                                  UnitCardUI::RarityColor(kRarity[c])),
                      0.5f)
                << "the tile is not the rarity's colour";
        }
        // The unlocked classes' controls show their price, the locked ones their claim price.
        for (const char* price :
             {"card_0/txt_UpgradePrice", "card_1/txt_UpgradePrice", "card_7/txt_ClaimPrice"}) {
            float share = LightShare(img, f.Centre(price) - Vec2(20 * u, 0), 25 * u, 10 * u);
            EXPECT_GT(share, 0.02f) << price << " draws no text";
        }
    });
    EXPECT_EQ(run.rc, ScriptRunner::kOk);
    EXPECT_EQ(run.checks, 1);
}

} // namespace
} // namespace windowtest
