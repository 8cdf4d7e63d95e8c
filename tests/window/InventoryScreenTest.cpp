// The inventory draws its item icons: a tile holding an item shows its level's colour and a drawing,
// where an empty tile shows neither.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "WindowTestSupport.h"
#include "app/ItemSprites.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/ui/UiQuery.h"
#include "inventory/ItemColors.h"

namespace windowtest {
namespace {

TEST(InventoryScreen, TilesShowTheirItemsIconsInTheLevelColour) {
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
        auto tile = [&](const std::string& name) {
            SceneObject* o = UiFind(h.GetScene(), name);
            EXPECT_NE(o, nullptr) << name;
            return o ? window.Viewport().ScreenToWindow(*UiScreenCenter(*o)) * k : Vec2(0);
        };
        // A point inside the tile away from the drawing's middle: the ladder colour shows there.
        Vec2 full = tile("slot_10"), empty = tile("slot_8");
        float r = static_cast<float>(img.width) / 1080.0f * 46.0f;
        Vec2 side(r, r * 0.25f);
        float filled = std::max(RegionMatch(img, full + side, 3, ItemColors::Level(2)),
                                RegionMatch(img, full - side, 3, ItemColors::Level(2)));
        EXPECT_GT(filled, 0.5f) << "the level-3 tile is not blue";
        EXPECT_LT(RegionMatch(img, empty + side, 3, ItemColors::Level(2)), 0.1f);
        // The drawing itself: the middle of a full tile has more colours than an empty one.
        auto colours = [&](Vec2 c) {
            int half = static_cast<int>(r);
            std::set<int> seen;
            for (int y = -half; y <= half; y += 2)
                for (int x = -half; x <= half; x += 2) {
                    Vec4 p = img.Pixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
                    seen.insert(static_cast<int>(p.r * 15) * 256 + static_cast<int>(p.g * 15) * 16 +
                                static_cast<int>(p.b * 15));
                }
            return seen.size();
        };
        EXPECT_GT(colours(full), colours(empty) + 3);
        checked = true;
        window.Detach();
        return std::nullopt;
    });
    std::istringstream script("give 2 2\ntap Btn_InventPopup\nwait 0.2\ncheck_frame\n");
    int rc = runner.Run(script, "inventory");
    Engine::ClearSceneRegistry();
    EXPECT_EQ(rc, ScriptRunner::kOk);
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace windowtest
