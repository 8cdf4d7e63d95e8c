#pragma once
// The unit templates of the pools, registered by path: "Units/Boy" ... "Units/Holigan" for the heroes
// and "Units/E_Boy" ... "Units/E_Holigan" for the enemies, plus the light projectile "Pool/Light".
//
// A unit is authored at body scale 2 (a cast hero is rescaled to 2 when it lands):
//   root       Unit subclass, CapsuleCollider, RigidBody (kinematic), NavAgent, behaviour
//   BossScalePoint             the body's scaling node (bosses and abilities scale it)
//     Model_1 ... Model_5      one body per prestige tier: Animator on "anim/Unit", event forwarder
//       Body                   the body renderer (MeshShape::UnitBody, the tier's material)
//       Cap                    Boy only: a misc renderer that follows the body material
//       RightHand              where held weapon models go
//   go_AllWeapons              the hand-weapon holder
//   HealthBar                  hidden world-space bar over bosses, with its fill image img_BarSize
//   HitVFX, gunSpark           hidden hit effect and muzzle flash
#include <string>
#include <vector>

#include "battle/UnitClass.h"

namespace engine {
class SceneObject;
}

class UnitTemplates {
public:
    static constexpr int kModelCount = 5;
    static constexpr const char* kLightPath = "Pool/Light";
    static constexpr const char* kController = "anim/Unit";

    static std::string PlayerPath(UnitClass c);
    static std::string EnemyPath(UnitClass c);
    // Registers every unit template and the light (again, if asked: registration replaces and the
    // templates are built anew on next use).
    static void Register();
    // Registers them unless that was done: scene reloads keep the templates already built.
    static void EnsureRegistered();
    // Built templates in UnitClass order, for the pools; null entries for paths not registered.
    static std::vector<engine::SceneObject*> PlayerTemplates();
    static std::vector<engine::SceneObject*> EnemyTemplates();

    // The builders, for tests that want a template without registering it.
    static void BuildPlayer(engine::SceneObject& root, UnitClass c);
    static void BuildEnemy(engine::SceneObject& root, UnitClass c);
    static void BuildLight(engine::SceneObject& root);
};
