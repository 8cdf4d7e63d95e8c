/*
 * Gives the window tests their hidden windows, scenes to draw and ways to measure the captured
 * pixels. A test either opens a SceneWindow on a scene it builds, such as TestBattle's, or has
 * RunWithFrameChecks play a script and hand it a frame at each check_frame command. Positions go
 * from world or canvas to the game's screen pixels and then through ToImage to image pixels, where
 * RegionMatch and DistinctColors judge the colours. The screen size, scene registry and materials
 * are global, so the helpers reset or clear them around their runs.
 */
#include "WindowTestSupport.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "app/ItemSprites.h"
#include "app/MapSprites.h"
#include "app/RewardSprites.h"
#include "app/ScriptRunner.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"

namespace windowtest {

namespace {
// Before any test: no display needed, no sound card, and Mesa's rasteriser kept loaded for LSan.
const bool kEnvironment = [] {
    // The last argument, 0, keeps a value that is already set, so a driver chosen from outside
    // wins. The initialiser runs before main, ahead of the first use of SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameWindow::PinSoftwareRenderer();
    return true;
}();

RectTransform& Rect(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o.AddComponent<RectTransform>();
    // Both anchors are the same point, so the element does not stretch with its parent; the
    // position is an offset from that point.
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return *rt;
}

// The unit is a root that is placed and turned, a Model child with the animator and a Body below
// it with the mesh.
SceneObject& Unit(Scene& scene, const char* name, Vec3 at, float yaw, const Vec4& color,
                  const char* material) {
    SceneObject* root = scene.CreateObject(name);
    root->transform().SetPosition(at);
    root->transform().SetRotation(math::Euler(0, yaw, 0));
    SceneObject* model = root->CreateChild("Model");
    auto controller = AnimatorController::Load("anim/Unit");
    // If the controller cannot be loaded the unit is built without an animator, which is why
    // Animate checks for one.
    if (controller) model->AddComponent<Animator>(controller.value());
    SceneObject* body = model->CreateChild("Body");
    auto* r = body->AddComponent<MeshRenderer>();
    r->shape = MeshShape::UnitBody;
    r->size = {0.8f, 1.8f, 0.8f};
    // The offset is half the body's height of 1.8, so the body stands on the root's position.
    r->offset = {0.0f, 0.9f, 0.0f};
    r->color = color;
    if (material) r->SetMaterials({material});
    return *root;
}
} // namespace

// Compares hue while allowing for light and shade: k is the brightness that brings the base
// closest to the pixel, and what remains is the colour difference. For base (0.8, 0.2, 0.2) the
// pixel (0.4, 0.1, 0.1) gives k = 0.36 / 0.72 = 0.5 and no remainder, while grey (0.4, 0.4, 0.4)
// leaves 0.4.
bool LitMatch(const Vec4& pixel, const Vec4& base, float tolerance) {
    Vec3 p(pixel), c(base);
    // The floor avoids dividing by zero for a black base, which then gets k = 0 and matches
    // nothing.
    float k = glm::dot(p, c) / std::max(glm::dot(c, c), 1e-6f);
    // Nearly black pixels are close to a scaled-down version of any colour, so without the lower
    // bound they would match everything.
    if (k < 0.3f || k > 1.25f) return false;
    return glm::length(p - c * k) <= tolerance;
}

// Returns the share of matching pixels in a square of side 2 * radius + 1, so radius 1 looks at
// nine. A negative radius looks at none and gives 0.
float RegionMatch(const FrameImage& img, Vec2 centre, int radius, const Vec4& base) {
    int hits = 0, total = 0;
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            ++total;
            if (LitMatch(img.Pixel(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y), base))
                ++hits;
        }
    }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

size_t DistinctColors(const FrameImage& img) {
    std::set<uint32_t> seen;
    // Dropping the low three bits merges slight shading, so 200 and 207 both become 25; alpha is
    // ignored.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        seen.insert((uint32_t(img.rgba[i] >> 3) << 10) | (uint32_t(img.rgba[i + 1] >> 3) << 5) |
                    (img.rgba[i + 2] >> 3));
    return seen.size();
}

// The result is in the game's screen pixels and still has to go through ToImage before it is used
// on a captured image.
Vec3 Project(const Camera& camera, const Vec3& world) {
    Resolution r = Screen::Size();
    return camera.WorldToScreenPoint(world, Vec2(static_cast<float>(r.width), static_cast<float>(r.height)));
}

FrontEndOptions HiddenWindow() {
    FrontEndOptions o;
    o.window.hidden = true;
    // Without vsync the frames need not wait for a display's refresh.
    o.window.vsync = false;
    o.audio = false;
    return o;
}

Vec2 ToImage(GameWindow& window, Vec2 screenPx) {
    // On a high-density display the drawable has more pixels than the window has units; this ratio
    // makes up for it and is 1 elsewhere.
    Vec2 k = window.GetWindow().DrawableSize() / window.GetWindow().Size();
    return window.Viewport().ScreenToWindow(screenPx) * k;
}

// The element has to be laid out under a canvas. The corners are sorted again at the end because a
// mapping that flips an axis swaps them.
UiRect ImageRect(GameWindow& window, const SceneObject& element) {
    UiRect r = UiLayout::Node(element)->CanvasRect();
    Canvas* canvas = UiLayout::CanvasOf(element);
    Vec2 a = ToImage(window, canvas->CanvasToScreen(r.min));
    Vec2 b = ToImage(window, canvas->CanvasToScreen(r.max));
    return {glm::min(a, b), glm::max(a, b)};
}

bool SceneWindow::Open(std::function<void(Scene&)> build, const EngineConfig& config,
                       const FrontEndOptions& options, std::string& error) {
    // Closing first lets one SceneWindow be opened again. The scene has to be registered before
    // the harness launches.
    Close();
    Screen::Reset();
    Engine::RegisterScene(0, "TestScene", std::move(build));
    harness = std::make_unique<Harness>(config);
    harness->Launch();
    window = std::make_unique<GameWindow>(options);
    if (!window->Open(error)) return false;
    window->Attach(harness->GetEngine());
    return true;
}

void SceneWindow::Close() {
    // The window goes first because it is attached to the harness's engine.
    window.reset();
    harness.reset();
    Engine::ClearSceneRegistry();
    Materials::Clear();
}

FrameImage SceneWindow::Capture(const char* saveTo) {
    FrameImage img = window->Capture();
    // saveTo is the name of an environment variable, not a path; the picture is written only when
    // that variable is set, to the file it names.
    if (const char* out = std::getenv(saveTo)) {
        std::string error;
        EXPECT_TRUE(img.WritePng(out, error)) << error;
    }
    return img;
}

Vec2 GameFrame::Centre(const std::string& name) const {
    SceneObject* o = UiFind(harness.GetScene(), name);
    // A missing element is recorded as a failure and gives zero, so the test carries on instead of
    // crashing.
    EXPECT_NE(o, nullptr) << name;
    return o ? ToImage(*UiScreenCenter(*o)) : Vec2(0);
}

ScriptResult RunWithFrameChecks(const std::string& script, const std::string& name,
                                const std::function<void(const GameFrame&)>& check,
                                const std::function<void(Harness&)>& prepare) {
    ScriptResult result;
    Screen::Reset();
    ItemSprites::Register();
    RewardSprites::Register();
    MapSprites::Register();
    GameWindow window(HiddenWindow());
    std::string error;
    if (!window.Open(error)) {
        ADD_FAILURE() << error;
        return result;
    }
    ScriptRunner runner(ScriptRunner::Options{});
    // The window is opened once and lent to the script's engine for each check. The lambda holds
    // references to locals, which is sound because it is called only while Run is working below.
    runner.AddCommand("check_frame", [&](const std::vector<std::string>&) -> std::optional<std::string> {
        Harness& h = runner.GetHarness();
        // The reset comes before prepare, so a screen size set by prepare survives into the frame.
        Screen::Reset();
        if (prepare) prepare(h);
        window.Attach(h.GetEngine());
        h.StepFrames(2);
        GameFrame frame{h, window, window.Capture()};
        // Layout sizes are given for a 1080-wide screen: in an image 540 wide the unit is 0.5, and
        // 40 * unit covers 20 pixels.
        frame.unit = static_cast<float>(frame.image.width) / 1080.0f;
        check(frame);
        ++result.checks;
        // Detaching lets the script's remaining commands run without the window until the next
        // check.
        window.Detach();
        return std::nullopt;
    });
    std::istringstream in(script);
    result.rc = runner.Run(in, name);
    Engine::ClearSceneRegistry();
    return result;
}

// Build has to run first, since it creates both units.
void TestBattle::Animate() {
    if (auto* a = hero->GetComponentInChildren<Animator>()) a->SetBool("Run", true);
    if (auto* a = enemy->GetComponentInChildren<Animator>()) a->SetBool("Attack", true);
}

void TestBattle::Build(Scene& scene) {
    // The material is defined before the enemy that refers to it by name is built. The hero has
    // none and shows its renderer's colour.
    Materials::Define("enemyMat", kEnemy);

    SceneObject* ground = scene.CreateObject("Ground");
    auto* floor = ground->AddComponent<MeshRenderer>();
    floor->shape = MeshShape::Plane;
    floor->size = {24.0f, 1.0f, 24.0f};
    floor->color = kFloor;

    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0.0f, 8.0f, -10.0f});
    cam->transform().LookAt({0.0f, 0.8f, 1.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 45.0f;

    hero = &Unit(scene, "Hero", {-1.6f, 0.0f, 0.0f}, 20.0f, kHero, nullptr);
    enemy = &Unit(scene, "Enemy", {1.6f, 0.0f, 2.0f}, 200.0f, kEnemy, "enemyMat");
    enemy->SetTag("Enemy");

    // A boss health bar: a world canvas following the enemy.
    SceneObject* barCanvas = scene.CreateObject("HealthBar");
    auto* wc = barCanvas->AddComponent<Canvas>();
    wc->mode = CanvasMode::World;
    wc->size = {220.0f, 36.0f};
    // The enemy must already exist here, as the canvas follows it.
    wc->follow = enemy.Get();
    wc->followOffset = {0.0f, 2.4f, 0.0f};
    // At this scale the 220 by 36 canvas is 1.32 by 0.216 world units.
    wc->worldUnitsPerCanvasUnit = 0.006f;
    SceneObject* barBack = scene.CreateObject("img_BarBack", barCanvas);
    barBack->AddComponent<Image>()->color = Vec4(0.1f, 0.1f, 0.1f, 0.8f);
    SceneObject* bar = scene.CreateObject("img_BarSize", barCanvas);
    auto* barImage = bar->AddComponent<Image>();
    barImage->sprite = "img_HealthBar";
    barImage->color = kBar;
    barImage->SetFillAmount(0.6f);
    healthBar = bar;

    SceneObject* sparks = scene.CreateObject("Sparks");
    sparks->transform().SetPosition({0.0f, 1.0f, 5.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->burstCount = 40;
    ps->startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    ps->startSize = 0.25f;
    ps->startSpeed = 1.5f;
    ps->lifetime = 2.0f;

    SceneObject* hud = scene.CreateObject("GameUI");
    hud->AddComponent<Canvas>();
    SceneObject* t = scene.CreateObject("txt_Title", hud);
    Rect(*t, {0.5f, 1.0f}, {0.0f, -170.0f}, {900.0f, 160.0f});
    auto* text = t->AddComponent<Text>("FIGHT!");
    text->fontSize = 110.0f;
    title = t;
    SceneObject* g = scene.CreateObject("img_Gold", hud);
    Rect(*g, {0.0f, 1.0f}, {110.0f, -110.0f}, {140.0f, 140.0f});
    g->AddComponent<Image>()->sprite = "goldIcon";
    gold = g;
    SceneObject* m = scene.CreateObject("manaBar", hud);
    Rect(*m, {0.5f, 0.0f}, {0.0f, 120.0f}, {800.0f, 70.0f});
    auto* manaImage = m->AddComponent<Image>();
    manaImage->sprite = "img_ManaBar";
    manaImage->color = kMana;
    // A quarter fill leaves most of the bar empty, so a test can tell the filled part from the
    // rest.
    manaImage->SetFillAmount(0.25f);
    mana = m;
    // A fully faded group must draw nothing.
    SceneObject* f = scene.CreateObject("g_Hidden", hud);
    Rect(*f, {0.5f, 0.5f}, {0.0f, -300.0f}, {300.0f, 300.0f});
    f->AddComponent<Group>()->opacity = 0.0f;
    auto* hidden = f->AddComponent<Image>();
    // The image itself is opaque, so only the group's opacity keeps it off the screen.
    hidden->color = Vec4(1.0f, 0.0f, 1.0f, 1.0f);
    faded = f;
}

} // namespace windowtest
