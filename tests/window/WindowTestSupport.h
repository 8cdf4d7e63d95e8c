#pragma once
// Shared pieces of the window tests: SDL's offscreen driver and the dummy audio driver (set before
// anything opens), colour matching against lit colours, and a small battle scene with a floor, a
// camera, a hero, an enemy with a health bar, particles and a HUD.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameImage.h"

namespace engine {
class Scene;
class Camera;
} // namespace engine

namespace windowtest {

using namespace engine;

// Whether a pixel is the base colour under some lighting: a scalar multiple of it, within tolerance.
bool LitMatch(const Vec4& pixel, const Vec4& base, float tolerance = 0.09f);
// Fraction of the pixels in the square around `centre` that match.
float RegionMatch(const FrameImage& img, Vec2 centre, int radius, const Vec4& base);
// Distinct colours (quantised) in the image, to tell a picture from a blank frame.
size_t DistinctColors(const FrameImage& img);

struct TestBattle {
    static constexpr Vec4 kHero{0.15f, 0.35f, 0.95f, 1.0f};
    static constexpr Vec4 kEnemy{0.9f, 0.15f, 0.12f, 1.0f};
    static constexpr Vec4 kFloor{0.4f, 0.66f, 0.34f, 1.0f};
    static constexpr Vec4 kBar{0.95f, 0.85f, 0.1f, 1.0f};
    static constexpr Vec4 kMana{0.2f, 0.55f, 1.0f, 1.0f};

    Ref<SceneObject> hero, enemy, title, gold, mana, faded, healthBar;

    // Into a scene being built (register it as a scene builder).
    void Build(Scene& scene);
    // Once the engine runs: the hero runs, the enemy attacks.
    void Animate();
    // The middle of a unit's chest.
    static Vec3 Chest(const SceneObject& unit) {
        return unit.transform().Position() + Vec3(0.0f, 1.05f, 0.0f);
    }
};

// The scene's main camera's projection of a world point into the game's screen (Screen::Size()).
Vec3 Project(const Camera& camera, const Vec3& world);

} // namespace windowtest
