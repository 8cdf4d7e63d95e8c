// The main screen draws its HUD: the counters' values and the level label as text, and the bottom bar's
// icons in their colours with their labels.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/ScriptRunner.h"
#include "scenes/ui/Widgets.h"

namespace windowtest {
namespace {

TEST(MainScreen, DrawsItsCountersLabelAndIcons) {
    ScriptResult run = RunWithFrameChecks("frames 3\ncheck_frame\n", "main", [](const GameFrame& f) {
        const FrameImage& img = f.image;
        const float unit = f.unit;
        // Text is white glyphs on its dark pill or ribbon: a box around it holds some white and not only.
        auto whiteShare = [&](Vec2 c, float halfW, float halfH) {
            int white = 0, all = 0;
            for (float y = -halfH; y <= halfH; y += 1.0f)
                for (float x = -halfW; x <= halfW; x += 1.0f) {
                    Vec4 p = img.Pixel(static_cast<int>(c.x + x), static_cast<int>(c.y + y));
                    white += p.r > 0.9f && p.g > 0.9f && p.b > 0.9f;
                    ++all;
                }
            return static_cast<float>(white) / static_cast<float>(all);
        };
        struct Place {
            const char* name;
            float dx; // right-aligned values sit at the right end of their box
        };
        for (Place p :
             {Place{"txt_Gold_value", 90}, Place{"txt_Gem_value", 90}, Place{"levelTxt", 0},
              Place{"Btn_Fight_label", 0}, Place{"Btn_InventPopup_label", 0}, Place{"Btn_Shop_label", 0}}) {
            float share = whiteShare(f.Centre(p.name) + Vec2(p.dx * unit, 0), 40 * unit, 14 * unit);
            EXPECT_GT(share, 0.01f) << p.name << " draws no text: " << share;
            EXPECT_LT(share, 0.8f) << p.name << " is a white box";
        }
        // The icons' faces in their colours, the FIGHT button green.
        EXPECT_GT(RegionMatch(img, f.Centre("Btn_InventPopup") + Vec2(0, 60 * unit), 3,
                              widgets::color::Secondary()),
                  0.5f);
        EXPECT_GT(RegionMatch(img, f.Centre("Btn_Fight") + Vec2(200 * unit, 0), 3, widgets::color::Primary()),
                  0.5f);
    });
    EXPECT_EQ(run.rc, ScriptRunner::kOk);
    EXPECT_EQ(run.checks, 1);
}

} // namespace
} // namespace windowtest
