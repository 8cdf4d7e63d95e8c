// The main screen draws its HUD: the counters' values and the level label as text, and the bottom bar's
// icons in their colours with their labels.
#include <gtest/gtest.h>

#include <sstream>

#include "WindowTestSupport.h"
#include "app/ItemSprites.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/ui/UiQuery.h"
#include "scenes/ui/Widgets.h"

namespace windowtest {
namespace {

TEST(MainScreen, DrawsItsCountersLabelAndIcons) {
    Screen::Reset();
    ItemSprites::Register();
    FrontEndOptions o;
    o.window.hidden = true;
    o.window.vsync = false;
    o.audio = false;
    GameWindow window(o);
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    ScriptRunner runner(ScriptRunner::Options{});
    bool checked = false;
    runner.AddCommand("check_frame", [&](const std::vector<std::string>&) -> std::optional<std::string> {
        Harness& h = runner.GetHarness();
        Screen::Reset();
        window.Attach(h.GetEngine());
        h.StepFrames(2);
        FrameImage img = window.Capture();
        Vec2 k = window.GetWindow().DrawableSize() / window.GetWindow().Size();
        const float unit = static_cast<float>(img.width) / 1080.0f;
        auto at = [&](const std::string& name) {
            SceneObject* e = UiFind(h.GetScene(), name);
            EXPECT_NE(e, nullptr) << name;
            return e ? window.Viewport().ScreenToWindow(*UiScreenCenter(*e)) * k : Vec2(0);
        };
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
            float share = whiteShare(at(p.name) + Vec2(p.dx * unit, 0), 40 * unit, 14 * unit);
            EXPECT_GT(share, 0.01f) << p.name << " draws no text: " << share;
            EXPECT_LT(share, 0.8f) << p.name << " is a white box";
        }
        // The icons' faces in their colours, the FIGHT button green.
        EXPECT_GT(
            RegionMatch(img, at("Btn_InventPopup") + Vec2(0, 60 * unit), 3, widgets::color::Secondary()),
            0.5f);
        EXPECT_GT(RegionMatch(img, at("Btn_Fight") + Vec2(200 * unit, 0), 3, widgets::color::Primary()),
                  0.5f);
        checked = true;
        window.Detach();
        return std::nullopt;
    });
    std::istringstream script("frames 3\ncheck_frame\n");
    int rc = runner.Run(script, "main");
    Engine::ClearSceneRegistry();
    EXPECT_EQ(rc, ScriptRunner::kOk);
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace windowtest
