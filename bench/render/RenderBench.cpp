// One frame of a 100-unit battle drawn at 540x960 with Mesa's software renderer (llvmpipe): the scene
// gathered from its components, 3D pass, world and screen canvases, resolve and swap, waited for with
// glFinish. Runs with SDL's offscreen driver unless a display (or Xvfb) is given. Target: 16 ms.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/UnitPoses.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Runs as the file's globals are initialised, before main, so the variables are set before a
// Battle opens its window. The final 0 makes setenv keep a value that is already there, so a
// caller can still pick another driver.
const bool kEnvironment = [] {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Measure the software renderer even on a machine with a GPU.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return true;
}();

// Bool parameters of the unit controller. Battle deals them out in turn, so 100 animators give the
// first four states 13 units each and the other four 12, and one frame holds many different poses.
const char* kStates[] = {"Run", "Attack", "Attack2", "Shoot", "Slash", "Smash", "Idle", "Flee"};

// Both anchors are the same point, so sizeDelta is the element's whole size and pos is its offset
// from that point: anchor {0, 1} with {90, -80} lies 90 right of and 80 below the parent's top
// left corner. A null sprite or text leaves that component out.
void Element(SceneObject& parent, Scene& scene, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
             const char* sprite, const char* text = nullptr) {
    SceneObject* o = scene.CreateObject(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    if (sprite) o->AddComponent<Image>()->sprite = sprite;
    if (text) o->AddComponent<Text>(text)->fontSize = 44.0f;
}

// 50 heroes against 50 enemies on a floor and stage, a HUD, boss bars and hit sparks.
void BuildBattle(Scene& scene) {
    Materials::Define("enemyMat", {0.85f, 0.16f, 0.14f, 1.0f});
    SceneObject* ground = scene.CreateObject("Ground");
    auto* floor = ground->AddComponent<MeshRenderer>();
    floor->shape = MeshShape::Plane;
    floor->size = {40.0f, 1.0f, 40.0f};
    floor->color = {0.42f, 0.62f, 0.36f, 1.0f};
    SceneObject* stageObj = scene.CreateObject("Stage");
    auto* stage = stageObj->AddComponent<MeshRenderer>();
    stage->size = {11.0f, 0.02f, 11.0f};
    // Raised by half its thickness, 0.01 of 0.02, the stage rests on the ground instead of lying
    // half inside it. The bodies below do the same with 0.45 of 0.9.
    stage->offset = {0.0f, 0.01f, 0.0f};
    stage->color = {0.78f, 0.7f, 0.55f, 1.0f};

    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0.0f, 17.0f, -15.0f});
    cam->transform().LookAt({0.0f, 0.0f, 0.5f});
    cam->AddComponent<Camera>()->fieldOfView = 50.0f;

    // When the controller can't be loaded the units get no Animator and the battle is still built.
    auto controller = AnimatorController::Load("anim/Unit");
    // The units move as in the game, so the frame holds the same posed bodies.
    UnitPoses::Install();
    const Vec4 heroColors[] = {
        {0.2f, 0.45f, 0.95f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.75f, 0.35f, 1}, {0.6f, 0.35f, 0.85f, 1}};
    // The first 50 are heroes, the rest enemies, and k is the place within a side, in rows of ten.
    // Unit 73 is an enemy with k = 23, so it stands at x = -4.5 + 3 = -1.5 and z = 0.6 + 2 = 2.6.
    // The heroes' front row is at z = -0.6, facing the enemies' at 0.6.
    for (int i = 0; i < 100; ++i) {
        bool enemy = i >= 50;
        int k = i % 50;
        SceneObject* root = scene.CreateObject(enemy ? "Enemy" : "Hero");
        root->transform().SetPosition(
            {-4.5f + static_cast<float>(k % 10), 0.0f, (enemy ? 0.6f : -4.6f) + static_cast<float>(k / 10)});
        root->transform().SetRotation(math::Euler(0, enemy ? 180.0f : 0.0f, 0));
        // k is 0, 17 or 34 for these, so each side has three large units. The same test below
        // gives them their bars, which adds six world canvases to the frame.
        root->transform().SetLocalScale(Vec3(k % 17 == 0 ? 1.6f : 1.0f));
        SceneObject* model = root->CreateChild("Model");
        if (controller) model->AddComponent<Animator>(controller.value());
        SceneObject* body = model->CreateChild("Body");
        auto* r = body->AddComponent<MeshRenderer>();
        r->shape = MeshShape::UnitBody;
        r->size = {0.4f, 0.9f, 0.4f};
        r->offset = {0.0f, 0.45f, 0.0f};
        if (enemy) {
            r->SetMaterials({"enemyMat"});
        } else {
            r->color = heroColors[k % 4];
        }
        SceneObject* cap = model->CreateChild("Cap");
        auto* c = cap->AddComponent<MeshRenderer>();
        c->shape = MeshShape::Sphere;
        c->size = {0.22f, 0.08f, 0.22f};
        c->offset = {0.0f, 0.92f, 0.0f};
        c->color = r->color;
        if (k % 17 == 0) {
            // Bosses carry a health bar.
            SceneObject* barObj = scene.CreateObject("HealthBar", root);
            auto* canvas = barObj->AddComponent<Canvas>();
            canvas->mode = CanvasMode::World;
            canvas->size = {200.0f, 30.0f};
            canvas->follow = root;
            canvas->followOffset = {0.0f, 2.0f, 0.0f};
            scene.CreateObject("bg", barObj)->AddComponent<Image>()->color = Vec4(0.1f, 0.1f, 0.1f, 0.8f);
            auto* fill = scene.CreateObject("img_BarSize", barObj)->AddComponent<Image>();
            fill->sprite = "img_HealthBar";
            fill->color = {0.9f, 0.2f, 0.15f, 1.0f};
            fill->SetFillAmount(0.7f);
        }
    }
    // Four emitters at x = -3, -1, 1 and 3, between the two sides. At 30 particles a second, each
    // living one second, an emitter levels off at about 30 alive.
    for (int i = 0; i < 4; ++i) {
        SceneObject* fx = scene.CreateObject("Hit");
        fx->transform().SetPosition({-3.0f + 2.0f * static_cast<float>(i), 1.0f, -1.0f});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->emissionRate = 30.0f;
        ps->lifetime = 1.0f;
        ps->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
        ps->startSize = 0.2f;
    }

    SceneObject* hud = scene.CreateObject("GameUI");
    hud->AddComponent<Canvas>();
    Element(*hud, scene, "img_Gold", {0, 1}, {90, -80}, {110, 110}, "goldIcon");
    Element(*hud, scene, "txt_Gold", {0, 1}, {260, -80}, {220, 80}, nullptr, "12 450");
    Element(*hud, scene, "img_Gem", {1, 1}, {-260, -80}, {100, 100}, "gemIcon");
    Element(*hud, scene, "txt_Gem", {1, 1}, {-120, -80}, {160, 80}, nullptr, "85");
    Element(*hud, scene, "vsBar", {0.5f, 1}, {0, -200}, {900, 50}, "img_ProgressBar");
    Element(*hud, scene, "txt_LvTime", {0.5f, 1}, {0, -280}, {300, 80}, nullptr, "01:24");
    for (int i = 0; i < 4; ++i) {
        Element(*hud, scene, "Button_Weapon", {0.5f, 0}, {-360.0f + 240.0f * static_cast<float>(i), 180},
                {200, 200}, "bg_Weapon2");
        Element(*hud, scene, "img_Icon", {0.5f, 0}, {-360.0f + 240.0f * static_cast<float>(i), 190},
                {130, 130}, i % 2 ? "icon_Sword" : "icon_Bomb");
    }
    Element(*hud, scene, "manaBar", {0.5f, 0}, {0, 40}, {900, 44}, "img_ManaBar");
}

// A launched battle with a hidden window attached to its engine, built anew for each benchmark
// run. The scene is registered before Launch, since that is what starts it, and the animators get
// their states before the warm-up frames so that these play them. If the window can't be opened
// the constructor stops early with the reason in error, so a benchmark that draws must check
// IsOpen first.
struct Battle {
    std::unique_ptr<Harness> harness;
    std::unique_ptr<GameWindow> window;
    std::string error;

    explicit Battle(int samples) {
        Screen::Reset();
        Engine::RegisterScene(0, "Battle", BuildBattle);
        EngineConfig cfg;
        cfg.screenWidth = 540;
        cfg.screenHeight = 960;
        harness = std::make_unique<Harness>(cfg);
        harness->Launch();
        int i = 0;
        for (Animator* a : harness->GetScene().FindAll<Animator>())
            a->SetBool(kStates[i++ % 8], true);
        FrontEndOptions o;
        o.window.hidden = true;
        o.window.vsync = false;
        o.audio = false;
        o.samples = samples;
        window = std::make_unique<GameWindow>(o);
        if (!window->Open(error)) return;
        window->Attach(harness->GetEngine());
        // The 30 warm-up frames get the animations and sparks under way. They are stepped with
        // drawing off, as their pictures are not needed, and it must be on again before anything
        // is measured.
        window->SetDrawing(false);
        harness->StepFrames(30);
        window->SetDrawing(true);
    }
    ~Battle() {
        // The window goes first because it is attached to the harness's engine. The scene registry
        // belongs to Engine rather than to this object, so it is emptied for the next Battle to
        // register scene 0 again.
        window.reset();
        harness.reset();
        Engine::ClearSceneRegistry();
    }
};

// Draws the battle as the warm-up left it: the engine is not stepped between iterations, so the
// time is that of drawing without game logic. The argument is the number of samples per pixel.
void DrawFrame(benchmark::State& state) {
    Battle b(static_cast<int>(state.range(0)));
    if (!b.window->IsOpen()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    for (auto _ : state) {
        b.window->RenderFrame();
        // OpenGL calls may return before the drawing is done. Without this wait the loop would
        // time little more than handing over the commands.
        glFinish();
    }
    state.counters["units"] = b.window->LastDrawList().UnitCount();
    state.counters["instances"] = static_cast<double>(b.window->LastDrawList().InstanceCount());
    state.SetLabel(b.window->GetWindow().VideoDriver() + ", " + b.window->GetWindow().GlDescription());
}
// Real time, because llvmpipe rasterises on threads of its own, which the main thread's CPU time
// would leave out.
BENCHMARK(DrawFrame)->Arg(0)->Arg(4)->ArgName("samples")->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame of the running battle as the game runs it: the engine's frame with its render phase,
// multisampling chosen as the window chooses it (none on the software renderer).
void EngineFrameWithDrawing(benchmark::State& state) {
    Battle b(-1);
    if (!b.window->IsOpen()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    for (auto _ : state) {
        // Unlike in DrawFrame the battle moves on here, so animators and particles are updated and
        // the picture changes from one iteration to the next. The attached window draws within the
        // step.
        b.harness->StepFrame();
        glFinish();
    }
}
BENCHMARK(EngineFrameWithDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frame costs before the GPU: gathering and posing the scene's draw list.
void CollectDrawList(benchmark::State& state) {
    // The loop reads the harness's scene and never draws, so it does not ask whether the window is
    // open.
    Battle b(0);
    SceneDrawList list;
    for (auto _ : state) {
        list.Collect(b.harness->GetScene());
        // Using the count keeps the compiler from dropping work whose result is not otherwise
        // read.
        benchmark::DoNotOptimize(list.InstanceCount());
    }
}
BENCHMARK(CollectDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
