// The inventory draws its item icons: a tile holding an item shows its level's colour and a drawing,
// where an empty tile shows neither.
#include <gtest/gtest.h>

#include <set>

#include "WindowTestSupport.h"
#include "app/ScriptRunner.h"
#include "inventory/ItemColors.h"

namespace windowtest {
namespace {

TEST(InventoryScreen, TilesShowTheirItemsIconsInTheLevelColour) {
    ScriptResult run = RunWithFrameChecks(
        "give 2 2\ntap Btn_InventPopup\nwait 0.2\ncheck_frame\n", "inventory", [](const GameFrame& f) {
            const FrameImage& img = f.image;
            // A point inside the tile away from the drawing's middle: the ladder colour shows there.
            Vec2 full = f.Centre("slot_10"), empty = f.Centre("slot_8");
            float r = f.unit * 46.0f;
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
        });
    EXPECT_EQ(run.rc, ScriptRunner::kOk);
    EXPECT_EQ(run.checks, 1);
}

} // namespace
} // namespace windowtest
