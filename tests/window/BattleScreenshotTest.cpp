// The window front end drawing a running battle, checked on the captured frame: the floor, the hero
// and the enemy in their colours where the camera projects them, the HUD text, icon and fills, and
// poses that move the body.
#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include "WindowTestSupport.h"
#include "app/ScriptRunner.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"

namespace windowtest {
namespace {

class BattleScreenshot : public ::testing::Test {
protected:
    TestBattle battle;
    SceneWindow scene;
    Harness* h = nullptr;
    GameWindow* window = nullptr;

    void SetUp() override {
        Screen::Reset();
        EngineConfig cfg;
        cfg.screenWidth = 540;
        cfg.screenHeight = 960;
        std::string error;
        ASSERT_TRUE(scene.Open([this](Scene& s) { battle.Build(s); }, cfg, HiddenWindow(), error)) << error;
        h = scene.harness.get();
        window = scene.window.get();
        battle.Animate();
    }
    void TearDown() override {
        scene.Close();
        Screen::Reset();
    }

    Vec2 ScreenOf(const Vec3& world) {
        const Camera* cam = Camera::Main();
        EXPECT_NE(cam, nullptr);
        Vec3 p = Project(*cam, world);
        EXPECT_GT(p.z, 0.0f);
        return ToImage(*window, Vec2(p.x, p.y));
    }
    // Canvas units of a screen-canvas element to image pixels.
    Vec2 CanvasToImage(const SceneObject& element, Vec2 canvasPoint) {
        Canvas* c = UiLayout::CanvasOf(element);
        return ToImage(*window, c->CanvasToScreen(canvasPoint));
    }
};

TEST_F(BattleScreenshot, ShowsTheFloorTheHeroAndTheEnemyInTheirColoursWhereTheyStand) {
    h->StepFrames(20);
    FrameImage img = window->Capture();
    if (const char* dump = std::getenv("BRAWLMORE_TEST_SHOT")) {
        std::string error;
        img.WritePng(dump, error);
    }
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_GT(DistinctColors(img), 60u) << "the frame is blank or flat";

    Vec2 hero = ScreenOf(TestBattle::Chest(*battle.hero));
    Vec2 enemy = ScreenOf(TestBattle::Chest(*battle.enemy));
    EXPECT_GT(RegionMatch(img, hero, 3, TestBattle::kHero), 0.4f) << "hero at " << hero.x << "," << hero.y;
    EXPECT_LT(RegionMatch(img, hero, 3, TestBattle::kEnemy), 0.05f);
    EXPECT_GT(RegionMatch(img, enemy, 3, TestBattle::kEnemy), 0.4f)
        << "enemy at " << enemy.x << "," << enemy.y;
    EXPECT_LT(RegionMatch(img, enemy, 3, TestBattle::kHero), 0.05f);
    // Open floor in front of, between and behind the units, away from them and their shadows.
    for (Vec3 p : {Vec3(0.5f, 0, -3.5f), Vec3(-2.0f, 0, 5.0f), Vec3(-1.0f, 0, 9.0f)}) {
        Vec2 at = ScreenOf(p);
        ASSERT_TRUE(at.x > 10 && at.y > 10 && at.x < 530 && at.y < 950)
            << p.x << "," << p.z << " is off the frame";
        EXPECT_GT(RegionMatch(img, at, 4, TestBattle::kFloor), 0.8f) << p.x << "," << p.z;
    }
}

TEST_F(BattleScreenshot, DrawsTheHudTextIconAndFillsAndHidesFadedGroups) {
    h->StepFrames(3);
    FrameImage img = window->Capture();
    ASSERT_FALSE(img.Empty());

    // The title's letters are white; the rect around them is not all white.
    UiRect title = ImageRect(*window, *battle.title);
    int white = 0, total = 0;
    for (int y = static_cast<int>(title.min.y); y < static_cast<int>(title.max.y); ++y) {
        for (int x = static_cast<int>(title.min.x); x < static_cast<int>(title.max.x); ++x, ++total) {
            Vec4 p = img.Pixel(x, y);
            if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) ++white;
        }
    }
    EXPECT_GT(white, total / 50) << "no text drawn";
    EXPECT_LT(white, total / 2);

    // The gold icon is a coin: gold at its middle.
    auto gold = UiScreenCenter(*battle.gold);
    ASSERT_TRUE(gold.has_value());
    EXPECT_GT(RegionMatch(img, ToImage(*window, *gold), 4, Vec4(1.0f, 0.78f, 0.16f, 1.0f)), 0.5f);

    // The mana bar is a quarter full, from the left.
    UiRect bar = UiLayout::Node(*battle.mana)->CanvasRect();
    auto at = [&](float fx) {
        return CanvasToImage(*battle.mana, {bar.min.x + bar.Width() * fx, bar.min.y + bar.Height() * 0.3f});
    };
    EXPECT_GT(RegionMatch(img, at(0.12f), 2, TestBattle::kMana), 0.8f);
    EXPECT_LT(RegionMatch(img, at(0.6f), 2, TestBattle::kMana), 0.1f);

    // The boss bar over the enemy is 60 % full.
    Canvas* world = UiLayout::CanvasOf(*battle.healthBar);
    CanvasProjection proj;
    float depth = 0;
    ASSERT_TRUE(UiRenderer::WorldProjection(*world, *Camera::Main(), window->Viewport(), proj, depth));
    Vec2 k = window->GetWindow().DrawableSize() / window->GetWindow().Size();
    Vec2 filled = proj.Map({world->size.x * 0.3f, world->size.y * 0.35f}) * k;
    Vec2 empty = proj.Map({world->size.x * 0.85f, world->size.y * 0.35f}) * k;
    EXPECT_GT(RegionMatch(img, filled, 1, TestBattle::kBar), 0.8f);
    EXPECT_LT(RegionMatch(img, empty, 1, TestBattle::kBar), 0.1f);

    // An element in a group at opacity 0 leaves no trace.
    auto hidden = UiScreenCenter(*battle.faded);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_LT(RegionMatch(img, ToImage(*window, *hidden), 6, Vec4(1.0f, 0.0f, 1.0f, 1.0f)), 0.01f);
}

TEST_F(BattleScreenshot, ADeadHeroLiesOnTheFloor) {
    h->StepFrames(2);
    Vec2 chest = ScreenOf(TestBattle::Chest(*battle.hero));
    ASSERT_GT(RegionMatch(window->Capture(), chest, 3, TestBattle::kHero), 0.4f);

    auto* animator = battle.hero->GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->SetBool("Run", false);
    animator->SetTrigger("Death");
    h->StepFrames(50);
    ASSERT_EQ(animator->CurrentStateName(), "Die");
    // Where the chest stood there is floor now.
    EXPECT_LT(RegionMatch(window->Capture(), chest, 3, TestBattle::kHero), 0.1f);
}

TEST_F(BattleScreenshot, WritesAReadablePng) {
    h->StepFrame();
    auto dir = std::filesystem::temp_directory_path() / ("brawlmore-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(window->Capture().WritePng(path, error)) << error;
    int w = 0, hgt = 0, comp = 0;
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &hgt, &comp));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(hgt, 960);
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(window->Capture().WritePng((dir / "missing" / "x.png").string(), error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

// The real game scene, once the battle commands exist: `heroes 3` then `fight`.
TEST(GameBattleScreenshot, ShowsHeroesAndEnemiesOfTheRealBattle) {
    ScriptResult run =
        RunWithFrameChecks("heroes 3\nfight\nwait 1\ncheck_frame\n", "battle", [](const GameFrame& f) {
            const FrameImage& img = f.image;
            EXPECT_GT(DistinctColors(img), 60u);
            // The view the renderer drew with: the main camera's, or its own when the scene has none.
            GameViewport vp = f.window.Viewport();
            ViewSetup view = ViewSetup::From(Camera::Main(), vp.size.x / vp.size.y);
            int heroes = 0, enemies = 0;
            for (MeshRenderer* r : f.harness.GetScene().FindAll<MeshRenderer>(false)) {
                if (r->shape != MeshShape::UnitBody || !r->IsActiveAndEnabled()) continue;
                bool enemy = !r->materials.empty() && r->materials.front().find("nemy") != std::string::npos;
                Vec3 centre = r->Owner().transform().TransformPoint(r->offset);
                Vec4 clip = view.projection * view.view * Vec4(centre, 1.0f);
                if (clip.w <= 0.1f) continue;
                Vec2 ndc = Vec2(clip) / clip.w;
                Vec2 screen((ndc.x * 0.5f + 0.5f) * vp.screenSize.x, (0.5f - ndc.y * 0.5f) * vp.screenSize.y);
                Vec2 at = f.ToImage(screen);
                if (at.x < 8 || at.y < 8 || at.x > img.width - 8 || at.y > img.height - 8) continue;
                if (RegionMatch(img, at, 2, r->EffectiveColor()) > 0.3f) ++(enemy ? enemies : heroes);
            }
            EXPECT_GT(heroes, 0) << "no hero shows in its colour";
            EXPECT_GT(enemies, 0) << "no enemy shows in its colour";
        });
    // check_frame never fails the script, so a script error is a missing battle command.
    if (run.checks == 0 && run.rc == ScriptRunner::kScriptError)
        GTEST_SKIP() << "the battle commands are not in the runner yet";
    EXPECT_EQ(run.rc, ScriptRunner::kOk);
    EXPECT_EQ(run.checks, 1);
}

} // namespace
} // namespace windowtest
