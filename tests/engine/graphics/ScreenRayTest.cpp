// A desktop window stands for a portrait display: whatever the window's shape, the display is its
// largest 9:16 part, so a point of the picture gives the same world ray at every window size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

constexpr Resolution kPortrait{1080, 1920};

struct WindowCase {
    Resolution window;
    Resolution display;
};

const WindowCase kWindows[] = {
    {{540, 960}, {540, 960}},     {{1280, 720}, {405, 720}},
    {{400, 1000}, {400, 711}},    {{1920, 1080}, {608, 1080}},
    {{1080, 2400}, {1080, 1920}}, {{3840, 2160}, {1215, 2160}},
    {{181, 320}, {180, 320}},     {{1, 1}, {1, 1}},
};

TEST(DisplayFit, TheWindowsDisplayIsItsLargestPortraitPart) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        Resolution d = Screen::Fit(c.window, kPortrait);
        EXPECT_EQ(d, c.display);
        EXPECT_LE(d.width, c.window.width);
        EXPECT_LE(d.height, c.window.height);
        EXPECT_TRUE(d.width == c.window.width || d.height == c.window.height);
    }
    EXPECT_EQ(Screen::Fit({1280, 720}, {0, 0}), (Resolution{1280, 720})) << "no shape: the whole area";
    EXPECT_EQ(Screen::Fit({0, -5}, kPortrait), (Resolution{1, 1}));
}

float GroundX(const Ray& r, float& z) {
    float t = -r.origin.y / r.direction.y;
    z = r.origin.z + r.direction.z * t;
    return r.origin.x + r.direction.x * t;
}

TEST(DisplayFit, APointOfThePictureCastsTheSameRayAtEveryWindowSize) {
    Harness h;
    h.Launch();
    SceneObject* o = h.GetScene().CreateObject("Main Camera");
    o->transform().SetPosition({0.0f, 9.0f, -11.0f});
    o->transform().LookAt({0.0f, 0.0f, 2.0f});
    Camera* cam = o->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;

    // Fractions of the picture: corners of the arena below the horizon, and the centre.
    const Vec2 points[] = {{0.5f, 0.5f}, {0.05f, 0.95f}, {0.95f, 0.95f}, {0.1f, 0.6f}, {0.9f, 0.7f}};
    const Resolution reference = Screen::Fit(kWindows[0].window, kPortrait);
    for (const WindowCase& c : kWindows) {
        Resolution d = Screen::Fit(c.window, kPortrait);
        if (d.width < 100) continue; // a 1x1 window has no picture to speak of
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        for (Vec2 f : points) {
            auto ray = [&](Resolution r) {
                Vec2 size(static_cast<float>(r.width), static_cast<float>(r.height));
                return cam->ScreenPointToRay(f * size, size);
            };
            Ray want = ray(reference), got = ray(d);
            EXPECT_GT(math::Dot(want.direction, got.direction), 0.99999f) << f.x << "," << f.y;
            float wantZ = 0, gotZ = 0;
            EXPECT_NEAR(GroundX(got, gotZ), GroundX(want, wantZ), 0.05f) << f.x << "," << f.y;
            EXPECT_NEAR(gotZ, wantZ, 0.05f) << f.x << "," << f.y;
        }
    }
}

} // namespace
