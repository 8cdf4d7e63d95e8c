// The environment shown with each level, the camera's poses and the light projectiles that bring heroes
// in, in the real game scene.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/CameraController.h"
#include "game/ConfigManager.h"
#include "game/LightSpawn.h"
#include "game/MapEnviManager.h"
#include "levels/GameSceneWorld.h"
#include "levels/MAPENVI.h"

namespace {

using engine::Vec3;

class EnviCamera : public leveltest::GameSceneWorld {
protected:
    MapEnviManager& Envi() { return *MapEnviManager::Instance(); }
    CameraController& Cam() { return *CameraController::Instance(); }
    Vec3 CamPos() { return Cam().tf.Get()->transform().Position(); }
    static bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) { return glm::length(a - b) < eps; }
};

TEST_F(EnviCamera, TheShownEnvironmentStaysAndAnotherReplacesIt) {
    Start();
    // Level 1 is in the first area.
    ASSERT_EQ(Envi().Shown(), 0);
    engine::SceneObject* first = Envi().curMap.Get();
    ASSERT_NE(first, nullptr);
    engine::Ref<engine::SceneObject> firstRef(first);

    Envi().LoadMap(0);
    EXPECT_EQ(Envi().curMap.Get(), first) << "the environment already shown is kept";

    engine::Vec4 meadowGround;
    ASSERT_TRUE(engine::Materials::Find("ground", meadowGround));
    const engine::Vec4 meadowSky = Cam().Cam()->background;
    for (int map = 1; map < kMapEnviCount; ++map) {
        engine::Ref<engine::SceneObject> before(Envi().curMap.Get());
        Envi().LoadMap(map);
        EXPECT_EQ(before.Get(), nullptr) << "the old environment is gone at once, map " << map;
        EXPECT_EQ(Envi().Shown(), map);
        // Only one environment's light and look at a time.
        EXPECT_EQ(h->GetEngine().GetScene().FindAll<engine::Light>(false).size(), 1u);
    }
    engine::Vec4 castleGround;
    ASSERT_TRUE(engine::Materials::Find("ground", castleGround));
    EXPECT_NE(castleGround, meadowGround);
    EXPECT_NE(Cam().Cam()->background, meadowSky);
    EXPECT_EQ(firstRef.Get(), nullptr);

    // A map with no template leaves nothing shown and the game running.
    Envi().LoadMap(kMapEnviCount);
    EXPECT_EQ(Envi().Shown(), -1);
    Envi().LoadMap(2);
    EXPECT_EQ(Envi().Shown(), 2);
    h->StepFrames(3);
}

TEST_F(EnviCamera, TheCameraTakesTheMapsCombatPoseAndGlidesThereInMoveTime) {
    Start();
    ConfigManager& config = *ConfigManager::Instance();
    ASSERT_FALSE(config.camPos.empty());
    // Standing at the combat pose of the first map from the start; nothing glides by itself.
    EXPECT_FALSE(Cam().moveToCombat);
    EXPECT_TRUE(Near(CamPos(), config.camPos[0].camPos[CameraController::kCombatPose]));

    // A map with poses of its own; the others fall back on the first entry.
    CamPosByMap own = config.camPos[0];
    own.camPos[CameraController::kCombatPose] = {1.0f, 18.0f, -12.0f};
    own.camRota[CameraController::kCombatPose] = {50.0f, 5.0f, 0.0f};
    config.camPos = {config.camPos[0], own};
    Envi().LoadMap(1);
    EXPECT_TRUE(Near(CamPos(), own.camPos[1]));
    const engine::Quat turned = Cam().tf.Get()->transform().Rotation();
    EXPECT_LT(engine::math::Angle(turned, engine::math::Euler(own.camRota[1])), 0.01f);
    Envi().LoadMap(4);
    EXPECT_TRUE(Near(CamPos(), config.camPos[0].camPos[CameraController::kCombatPose]));

    // From the main-screen pose the glide lands exactly on the combat pose after moveTime.
    ASSERT_TRUE(Cam().TakePose(4, CameraController::kMainPose));
    const Vec3 target = config.camPos[0].camPos[CameraController::kCombatPose];
    const Vec3 main = CamPos();
    Cam().MoveToSpawn();
    h->StepFrames(3);
    EXPECT_TRUE(Cam().moveToCombat);
    EXPECT_FALSE(Near(CamPos(), main, 0.01f));
    EXPECT_FALSE(Near(CamPos(), target, 0.05f));
    h->AdvanceGameTime(Cam().moveTime);
    EXPECT_FALSE(Cam().moveToCombat);
    EXPECT_TRUE(Near(CamPos(), target));
}

TEST_F(EnviCamera, ALightLaunchedBelowTheGroundSpawnsItsHeroAtOnce) {
    Start();
    const size_t heroes = Referee().players.size();
    auto* light = Pool().EnableLight()->GetComponent<LightSpawn>();
    ASSERT_NE(light, nullptr);
    const Vec3 target(1.5f, 0.0f, -2.3f);
    light->SetTargetLight({0.0f, -1.0f, -8.0f}, target, 2, 1.0f, 0.0f, false, false);
    // No frame has run: the hero stands there already.
    ASSERT_EQ(Referee().players.size(), heroes + 1);
    EXPECT_TRUE(Near(Pos(Referee().players.back()), target, 0.05f));
    EXPECT_FALSE(light->Flying());
    EXPECT_TRUE(Near(light->transform().Position(), target));

    // One launched above the ground flies first.
    auto* high = Pool().EnableLight()->GetComponent<LightSpawn>();
    high->SetTargetLight({0.0f, 3.0f, -8.0f}, {-1.5f, 0.0f, -2.3f}, 2, 1.0f, 0.0f, false, false);
    EXPECT_TRUE(high->Flying());
    EXPECT_EQ(Referee().players.size(), heroes + 1);
    h->RunUntil([&] { return !high->Flying(); }, LightSpawn::kMaxFlight + 1.0);
    EXPECT_EQ(Referee().players.size(), heroes + 2);
    // The spent light goes back to its pool after a moment.
    h->AdvanceGameTime(LightSpawn::kLingerAfterLanding + 0.1);
    EXPECT_FALSE(light->Owner().ActiveSelf());
}

} // namespace
