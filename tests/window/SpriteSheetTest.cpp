// Every vector drawing drawn through a real canvas: each cell of the sheet shows something. With
// BRAWLMORE_SPRITE_SHEET=file.png the sheet is written out (docs/screenshots/sprites.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WindowTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/render/SpriteIcons.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace windowtest {
namespace {

constexpr int kColumns = 6;
constexpr float kCell = 170.0f;
const Vec4 kBackdrop{0.5f, 0.56f, 0.66f, 1.0f};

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
    std::vector<std::string> drawings = SpriteIcons::Get().Drawings();
    std::vector<Ref<SceneObject>> cells;
    Engine::RegisterScene(0, "Sheet", [&](Scene& scene) {
        SceneObject* root = scene.CreateObject("Sheet");
        root->AddComponent<Canvas>();
        root->AddComponent<Image>()->color = kBackdrop;
        for (size_t i = 0; i < drawings.size(); ++i) {
            const std::string& d = drawings[i];
            SpriteIcons::Get().Register("sheet_" + d, {d, Vec4(1.0f),
                                                       d == "dice"         ? 5
                                                       : d == "multiplier" ? 3
                                                                           : 0,
                                                       0});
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
            SceneObject& label =
                Place(scene, *root, "label_" + d, at + Vec2(0, -kCell * 0.5f - 8.0f), {kCell, 36});
            label.AddComponent<Text>(d)->fontSize = 26.0f;
        }
    });
    EngineConfig cfg;
    cfg.screenWidth = 540;
    cfg.screenHeight = 960;
    Harness h(cfg);
    h.Launch();
    FrontEndOptions o;
    o.window.hidden = true;
    o.audio = false;
    o.samples = 4;
    GameWindow window(o);
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    window.Attach(h.GetEngine());
    h.StepFrame();
    FrameImage img = window.Capture();
    if (const char* out = std::getenv("BRAWLMORE_SPRITE_SHEET")) {
        EXPECT_TRUE(img.WritePng(out, error)) << error;
    }

    for (const Ref<SceneObject>& cell : cells) {
        UiRect r = UiLayout::Node(*cell)->CanvasRect();
        Canvas* canvas = UiLayout::CanvasOf(*cell);
        Vec2 a = canvas->CanvasToScreen(r.min), b = canvas->CanvasToScreen(r.max);
        int drawn = 0, total = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y) {
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x, ++total)
                if (glm::length(Vec3(img.Pixel(x, y)) - Vec3(kBackdrop)) > 0.1f) ++drawn;
        }
        EXPECT_GT(drawn, total / 12) << cell->Name() << " is (nearly) empty";
    }
    window.Detach();
    Engine::ClearSceneRegistry();
    Screen::Reset();
}

} // namespace
} // namespace windowtest
