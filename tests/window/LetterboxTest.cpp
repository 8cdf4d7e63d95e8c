// Whatever the window's shape, the player sees the same portrait picture, scene and HUD together,
// with bars on the rest of the window; and a click on the picture finds what is drawn under it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Input.h"

namespace windowtest {
namespace {

constexpr Vec4 kBars{0.06f, 0.06f, 0.08f, 1.0f};
// Mean cell difference of two drawings of one picture at different scales (text and edges
// antialiased differently: about 0.002); a cropped arena differs by about 0.03.
constexpr float kSamePicture = 0.01f;

struct Size {
    int width, height;
};
const Size kWindows[] = {{540, 960}, {1280, 720}, {400, 1000}};
// Where the picture sits in each: x, y, width, height in window pixels.
const Vec4 kPictures[] = {{0, 0, 540, 960}, {438, 0, 405, 720}, {0, 145, 400, 711}};

// The picture inside the viewport, averaged into a coarse grid of cells, so pictures drawn at
// different scales can be compared.
struct Thumbnail {
    static constexpr int kW = 27, kH = 48;
    std::vector<Vec3> cells = std::vector<Vec3>(kW * kH, Vec3(0.0f));

    static Thumbnail Of(const FrameImage& img, const GameViewport& v) {
        Thumbnail t;
        std::vector<int> counts(kW * kH, 0);
        const int x0 = static_cast<int>(v.origin.x), y0 = static_cast<int>(v.origin.y);
        const int w = static_cast<int>(v.size.x), h = static_cast<int>(v.size.y);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int i = (y * kH / h) * kW + x * kW / w;
                t.cells[i] += Vec3(img.Pixel(x0 + x, y0 + y));
                ++counts[i];
            }
        }
        for (size_t i = 0; i < t.cells.size(); ++i)
            t.cells[i] /= static_cast<float>(std::max(counts[i], 1));
        return t;
    }
    // Mean difference per cell, 0..1.
    float Difference(const Thumbnail& o) const {
        float sum = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            Vec3 d = glm::abs(cells[i] - o.cells[i]);
            sum += (d.x + d.y + d.z) / 3.0f;
        }
        return sum / static_cast<float>(cells.size());
    }
};

class Letterbox : public ::testing::Test {
protected:
    TestBattle battle;
    SceneWindow scene;
    Harness* h = nullptr;
    GameWindow* window = nullptr;

    void TearDown() override {
        scene.Close();
        Screen::Reset();
    }
    // The test battle in a window of this size, a few frames on.
    void Open(Size size, Resolution shape = {1080, 1920}) {
        FrontEndOptions o = HiddenWindow();
        o.window.width = size.width;
        o.window.height = size.height;
        o.samples = 0;
        o.displayShape = shape;
        std::string error;
        ASSERT_TRUE(scene.Open([this](Scene& s) { battle.Build(s); }, EngineConfig{}, o, error)) << error;
        h = scene.harness.get();
        window = scene.window.get();
        ASSERT_EQ(window->GetWindow().Size(), Vec2(size.width, size.height));
        h->StepFrames(6);
    }

    // Window pixels of the centre of the pixels drawn in the hero's colour.
    bool HeroOnPicture(const FrameImage& img, Vec2& at) {
        Vec2 sum(0.0f);
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (LitMatch(img.Pixel(x, y), TestBattle::kHero, 0.06f)) {
                    sum += Vec2(x, y);
                    ++n;
                }
        if (n < 20) return false;
        at = sum / static_cast<float>(n);
        return true;
    }

    void Click(Vec2 windowPx) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window->GetWindow().Sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(std::lround(windowPx.x));
        e.button.y = static_cast<int>(std::lround(windowPx.y));
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

TEST_F(Letterbox, EveryWindowShapeShowsTheSamePortraitPictureWithBars) {
    Thumbnail reference;
    for (size_t i = 0; i < std::size(kWindows); ++i) {
        const Size size = kWindows[i];
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open(size);
        FrameImage img = window->Capture();
        ASSERT_EQ(img.width, size.width);
        ASSERT_EQ(img.height, size.height);
        const GameViewport v = window->Viewport();
        EXPECT_EQ(Vec4(v.origin, v.size), kPictures[i]);
        EXPECT_EQ(Screen::CurrentResolution(), window->DisplayResolution());

        // Bars: every pixel outside the picture.
        int bar = 0, notBar = 0;
        for (int y = 0; y < img.height; y += 3) {
            for (int x = 0; x < img.width; x += 3) {
                Vec2 p(x + 0.5f, y + 0.5f);
                if (v.Contains(p)) continue;
                ++bar;
                if (glm::length(Vec3(img.Pixel(x, y)) - Vec3(kBars)) > 0.02f) ++notBar;
            }
        }
        if (v.size.x < size.width || v.size.y < size.height) {
            EXPECT_GT(bar, 100);
        }
        EXPECT_EQ(notBar, 0) << "of " << bar << " bar pixels";

        Thumbnail t = Thumbnail::Of(img, v);
        if (i == 0) {
            reference = t;
            continue;
        }
        EXPECT_LT(t.Difference(reference), kSamePicture) << "the picture inside differs from the 540x960 one";
    }
}

// The comparison sees a fault of this kind: a narrow window filled edge to edge crops the arena.
TEST_F(Letterbox, ANarrowWindowFilledEdgeToEdgeIsAnotherPicture) {
    Open(kWindows[0]);
    Thumbnail reference = Thumbnail::Of(window->Capture(), window->Viewport());
    Open({400, 1000}, {0, 0});
    GameViewport whole = window->Viewport();
    EXPECT_EQ(whole.size, Vec2(400, 1000));
    float d = Thumbnail::Of(window->Capture(), whole).Difference(reference);
    EXPECT_GT(d, 2 * kSamePicture);
}

TEST_F(Letterbox, AClickOnTheHeroAsDrawnCastsARayThroughTheHero) {
    for (Size size : kWindows) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open(size);
        Vec2 at(0.0f);
        ASSERT_TRUE(HeroOnPicture(window->Capture(), at));
        Click(at);
        window->PumpEvents();
        h->StepFrame();
        Input& input = h->GetEngine().System<Input>();
        ASSERT_TRUE(input.PointerWentUp());
        Resolution r = Screen::Size();
        Ray ray = Camera::Main()->ScreenPointToRay(
            input.PointerPosition(), Vec2(static_cast<float>(r.width), static_cast<float>(r.height)));
        // Closest approach of the ray to the hero's upright axis, and the height it passes there.
        Vec3 base = battle.hero->transform().Position();
        Vec2 flat(ray.direction.x, ray.direction.z), toAxis(base.x - ray.origin.x, base.z - ray.origin.z);
        float along = glm::dot(toAxis, flat) / glm::dot(flat, flat);
        float off = glm::length(toAxis - flat * along);
        float height = ray.origin.y + ray.direction.y * along - base.y;
        EXPECT_GT(height, 0.0f);
        EXPECT_LT(height, 1.9f);
        EXPECT_LT(off, 0.45f) << "the ray passes " << off << " from the hero";
    }
}

} // namespace
} // namespace windowtest
