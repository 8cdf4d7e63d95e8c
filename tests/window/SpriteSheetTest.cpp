// Every vector drawing drawn through a real canvas: each cell of the sheet shows something. With
// BRAWLMORE_SPRITE_SHEET=file.png the sheet is written out (docs/screenshots/sprites.png).
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteIcons.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace windowtest {
namespace {

// Six cells of 170 units after a left margin of 20 span 1040 canvas units, which bounds how far
// either value can grow.
constexpr int kColumns = 6;
constexpr float kCell = 170.0f;
// Serves both as the root image's colour and as the reference for counting drawn pixels, so the
// two uses must stay the same value.
const Vec4 kBackdrop{0.5f, 0.56f, 0.66f, 1.0f};

// Anchors the new object to the parent's top left corner, so x grows to the right and positions
// further down the sheet have a negative y. The scene owns the object; callers only get a
// reference.
SceneObject& Place(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    SceneObject* o = scene.CreateObject(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return *o;
}

TEST(SpriteSheet, EveryDrawingShowsInItsCell) {
    Screen::Reset();
    // A copy of the names, so the loop in build does not walk a list that its own Register calls
    // could change.
    std::vector<std::string> drawings = SpriteIcons::Get().Drawings();
    // Filled by build while the scene loads inside Open, and read again only after the capture.
    std::vector<Ref<SceneObject>> cells;
    auto build = [&](Scene& scene) {
        SceneObject* root = scene.CreateObject("Sheet");
        root->AddComponent<Canvas>();
        root->AddComponent<Image>()->color = kBackdrop;
        for (size_t i = 0; i < drawings.size(); ++i) {
            const std::string& d = drawings[i];
            // The prefix gives each drawing a sheet entry of its own under white, instead of
            // reusing a name the game may have registered.
            SpriteIcons::Get().Register("sheet_" + d, {d, Vec4(1.0f),
                                                       d == "dice"         ? 5
                                                       : d == "multiplier" ? 3
                                                                           : 0,
                                                       0});
            // The index picks column i % 6 and row i / 6. Drawing 7 lands in column 1, row 1: x =
            // 20 + 85 + 170 = 275 and y = -30 - 85 - 210 = -325. The extra 40 per row leaves room
            // for the label.
            Vec2 at(20.0f + kCell * 0.5f + kCell * static_cast<float>(i % kColumns),
                    -30.0f - kCell * 0.5f - (kCell + 40.0f) * static_cast<float>(i / kColumns));
            bool wide = d == "bar" || d == "button" || d == "ribbon" || d == "line" || d == "tab";
            SceneObject& cell = Place(scene, *root, "cell_" + d, at, wide ? Vec2(150, 70) : Vec2(140, 140));
            auto* img = cell.AddComponent<Image>();
            img->sprite = "sheet_" + d;
            // Shapes that take the image's colour get one; icons keep their own.
            bool shape = wide || d == "panel" || d == "slot" || d == "card" || d == "circle" || d == "ring" ||
                         d == "glow" || d == "rays" || d == "rect" || d == "dot";
            if (shape) img->color = Vec4(0.2f, 0.4f, 0.85f, 1.0f);
            cells.emplace_back(&cell);
            // The label sits 93 units below its cell's position, clear of the 70 that half a
            // square image takes.
            SceneObject& label =
                Place(scene, *root, "label_" + d, at + Vec2(0, -kCell * 0.5f - 8.0f), {kCell, 36});
            label.AddComponent<Text>(d)->fontSize = 26.0f;
        }
    };
    EngineConfig cfg;
    cfg.screenWidth = 540;
    cfg.screenHeight = 960;
    FrontEndOptions o;
    o.window.hidden = true;
    o.audio = false;
    o.samples = 4;
    SceneWindow sheet;
    std::string error;
    ASSERT_TRUE(sheet.Open(build, cfg, o, error)) << error;
    sheet.harness->StepFrame();
    FrameImage img = sheet.Capture("BRAWLMORE_SPRITE_SHEET");

    for (const Ref<SceneObject>& cell : cells) {
        // The game's empty item draws nothing on purpose; it is there once another test registered it.
        if (cell->Name() == "cell_item_nothing") continue;
        // The rectangle is in pixels of the captured image, so its coordinates can index img
        // directly.
        UiRect r = ImageRect(*sheet.window, *cell);
        int drawn = 0, total = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
            // total advances in the loop header, so it counts every pixel visited, whether or not
            // it differs from the backdrop.
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x, ++total)
                if (glm::length(Vec3(img.Pixel(x, y)) - Vec3(kBackdrop)) > 0.1f) ++drawn;
        }
        // More than a twelfth must differ from the backdrop: a 70 by 70 rectangle has 4900 pixels
        // and needs at least 409. An empty rectangle fails too, because 0 is not greater than 0.
        EXPECT_GT(drawn, total / 12) << cell->Name() << " is (nearly) empty";
    }
    sheet.Close();
    Screen::Reset();
}

} // namespace
} // namespace windowtest
