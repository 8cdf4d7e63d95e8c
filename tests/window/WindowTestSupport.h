#pragma once
// Shared pieces of the window tests: SDL's offscreen driver and the dummy audio driver (set before
// anything opens), colour matching against lit colours, a small battle scene with a floor, a camera,
// a hero, an enemy with a health bar, particles and a HUD, and the ways a test gets a frame drawn: a
// scene of its own in a hidden window, or a script played on the real game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GameWindow.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiRect.h"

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

// A hidden window without vsync or sound, so frames come as fast as the test asks and nothing plays.
FrontEndOptions HiddenWindow();
// Screen pixels of the game to pixels of the captured frame.
Vec2 ToImage(GameWindow& window, Vec2 screenPx);
// Where a screen-canvas element lies in the captured frame, in its pixels (min is the top-left).
UiRect ImageRect(GameWindow& window, const SceneObject& element);

// A scene of the test's own, launched by a harness and drawn by a window; closing it also forgets the
// scene and the materials it defined, so the next test starts clean.
struct SceneWindow {
    std::unique_ptr<Harness> harness;
    std::unique_ptr<GameWindow> window;

    ~SceneWindow() { Close(); }
    // Registers `build` as the first scene, launches it and attaches a newly opened window to it.
    bool Open(std::function<void(Scene&)> build, const EngineConfig& config, const FrontEndOptions& options,
              std::string& error);
    void Close();
    // The window's frame; also written out when the environment variable `saveTo` names a file.
    FrameImage Capture(const char* saveTo);
};

// What a check sees of the real game: the frame the window drew and where its UI lies on it.
struct GameFrame {
    Harness& harness;
    GameWindow& window;
    FrameImage image;
    // Frame pixels per canvas unit (the canvas is 1080 units wide).
    float unit = 1.0f;

    Vec2 ToImage(Vec2 screenPx) const { return windowtest::ToImage(window, screenPx); }
    // The centre of a named UI element in frame pixels; a missing one fails the test and gives 0, 0.
    Vec2 Centre(const std::string& name) const;
};

struct ScriptResult {
    int rc = -1;    // the script's exit code; -1 when no window opened
    int checks = 0; // the `check_frame` lines that ran
};
// Plays `script` on a fresh game (its item drawings registered, as the game does) in a hidden window.
// At every `check_frame` line `prepare`, when given, runs first, then the window draws two frames and
// `check` looks at the second.
ScriptResult RunWithFrameChecks(const std::string& script, const std::string& name,
                                const std::function<void(const GameFrame&)>& check,
                                const std::function<void(Harness&)>& prepare = {});

} // namespace windowtest
