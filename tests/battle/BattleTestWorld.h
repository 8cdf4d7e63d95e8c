/*
 * Builds a one-scene engine with the battle managers in it and fills it with units on demand, so a
 * test can drive single units without loading the game scene. SetUp registers the scene, whose
 * callback creates the managers and the navmesh, and then launches a harness on it. MakeUnit takes
 * a UnitSpec, assembles the unit while its object is inactive, activates it and hands it to the
 * referee's list for its side. Units address their targets by index in those lists, so the order
 * of MakeUnit calls decides which index a test has to use. TearDown destroys the harness before it
 * clears the scene registry and the loaded config, both of which are shared between tests.
 */
#pragma once
// A small battle field for behaviour and referee tests: the managers a unit talks to, a flat
// navmesh over the stage, and units built by hand (body, agent, stats, behaviour, optionally the
// shipped body controller on a child model), placed, sided and listed as the spawner does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/E_Behaviour.h"
#include "battle/E_Unit.h"
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"
#include "battle/UnitHelper.h"
#include "battle/UnitInformation.h"
#include "battle/UnitManager.h"
#include "core/EventManager.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "support/TempFolder.h"

namespace battletest {

// Tests fill this by position, so the order of the fields matters: {UnitSide::Enemy, {1, 0, 0},
// 50, 1, true, false, true} is a boss with 50 health and damage 1, on stage and without a body
// model.
struct UnitSpec {
    UnitSide side = UnitSide::Player;
    engine::Vec3 pos{0.0f};
    float health = 100;
    float damage = 10;
    bool onStage = true;
    bool animated = false; // the shipped body controller on a child model
    bool boss = false;
};

class UnitWorld : public ::testing::Test {
protected:
    static constexpr int kScene = 7;

    void SetUp() override {
        // Config loaded by an earlier test would otherwise still be in place here.
        ConfigAssets::Unload();
        engine::EngineConfig cfg;
        cfg.storePath = dir_ / "save.db";
        cfg.startScene = kScene;
        engine::Engine::RegisterScene(kScene, "battle test", [](engine::Scene& s) {
            s.GetEngine().SetExecutionOrder({"DataManager", "ConfigManager", "EventManager", "UIEvent",
                                             "UnitEvent", "UnitManager", "GameManager"});
            s.CreateObject("DataManager")->AddComponent<DataManager>();
            s.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
            s.CreateObject("EventManager")->AddComponent<EventManager>();
            s.CreateObject("UIEvent")->AddComponent<UIEvent>();
            s.CreateObject("UnitEvent")->AddComponent<UnitEvent>();
            s.CreateObject("UnitManager")->AddComponent<UnitManager>();
            s.CreateObject("GameManager")->AddComponent<GameManager>();
            // The floor reaches to 8 on each side while the stage ends at 5.5, so a unit put at 7
            // is off the stage but still over the mesh.
            engine::NavRect floor{-8, -8, 8, 8, 0};
            std::shared_ptr<engine::NavMesh> mesh = engine::NavMesh::BuildFromFloor({}, floor);
            s.GetEngine().System<engine::NavigationSystem>().SetNavMesh(mesh);
        });
        h = std::make_unique<engine::Harness>(cfg);
        h->Launch();
    }

    void TearDown() override {
        // The harness has to go first. dir_ is declared after h and is therefore destroyed before
        // it, so without this reset the folder holding the save would go while the harness still
        // exists.
        h.reset();
        engine::Engine::ClearSceneRegistry();
        ConfigAssets::Unload();
    }

    UnitManager& Referee() { return *UnitManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }

    // A unit as the spawner leaves it: stats, side and boss flag set before activation, then listed.
    UnitBehavior* MakeUnit(const UnitSpec& s) {
        engine::SceneObject* o = h->GetScene().CreateObject(s.side == UnitSide::Player ? "hero" : "enemy");
        // Components are added while the object is inactive, so the unit is not activated half
        // built.
        o->SetActive(false);
        auto* rb = o->AddComponent<engine::RigidBody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        o->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        o->AddComponent<engine::NavAgent>()->speed = 3.5f;
        Unit* unit = s.side == UnitSide::Player ? static_cast<Unit*>(o->AddComponent<P_Unit>())
                                                : static_cast<Unit*>(o->AddComponent<E_Unit>());
        unit->infor = &UnitInformation::Of(UnitClass::BOY);
        UnitBehavior* b = s.side == UnitSide::Player
                              ? static_cast<UnitBehavior*>(o->AddComponent<P_Behaviour>())
                              : static_cast<UnitBehavior*>(o->AddComponent<E_Behaviour>());
        if (s.animated) {
            engine::SceneObject* body = o->CreateChild("body");
            auto controller = engine::AnimatorController::Load("anim/Unit");
            EXPECT_TRUE(controller.ok()) << controller.error();
            body->AddComponent<engine::Animator>(controller.value());
            body->AddComponent<BoyHelper>();
        }
        o->transform().SetPosition(s.pos);
        o->SetActive(true);
        // The object is switched on and off once, so the activation further down is its second, as
        // for a unit that has already been in the pool.
        o->SetActive(false);
        // Pooled; now taken out as the spawner does.
        b->unitSide = s.side;
        b->boss = s.boss;
        unit->health = s.health;
        unit->m_MaxHealth = s.health;
        unit->damage = s.damage;
        o->transform().SetPosition(s.pos);
        o->SetActive(true);
        // The unit gets the next index of its side's list: the first enemy made is target 0 for
        // the heroes, the second is target 1.
        if (s.side == UnitSide::Player) {
            Referee().AddPlayer(b);
        } else {
            Referee().AddEnemy(b);
        }
        // With onStage false the unit is still listed, but its agent is not enabled here and it
        // does not count as fighting.
        if (s.onStage) {
            b->onStage = true;
            b->agent->SetEnabled(true);
            b->agent->SetStopped(false);
        }
        return b;
    }

    static Unit& Stats(UnitBehavior* b) { return *b->unit; }

    std::unique_ptr<engine::Harness> h;

private:
    testsupport::TempFolder dir_{"battle"};
};

} // namespace battletest
