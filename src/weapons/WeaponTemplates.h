#pragma once
// The weapon templates of the pools, built in code from the WeaponUnit assets and registered by path:
// "Weapons/<id>_<level>" for the 12 x 9 cast items, "Bullets/Kunai" and "Bullets/Dollaro" for the
// bullets (BULLET_TYPE order). Each is a low-poly model made of primitives, sized by level:
//   id 0 hammer, 1 bomb (with a fuse that blinks on "warning"), 2 sword, 3 gun (HandWeapon / BombWeapon);
//   4 ... 11 a hero carrier: a platform in the class colour with one spawn point per carried hero.
// The hand models a hero holds (swords then guns in weaponGOs, hammers in smashWeaGOs) come from
// AddHeldWeapons.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

struct WeaponUnit;

class WeaponTemplates {
public:
    static constexpr int kBulletTypes = 2;
    static constexpr const char* kBombController = "anim/Bomb";

    static std::string WeaponPath(int id, int level);
    static std::string BulletPath(int type);
    // Registers every weapon and bullet template from the weapon assets (again, if asked).
    static void Register();
    static void EnsureRegistered();
    // weaponTemplates[id][level] for the pools; null entries for paths not registered.
    static std::vector<std::vector<engine::SceneObject*>> Weapons();
    static std::vector<engine::SceneObject*> Bullets();

    // Builders, for tests that want a template without registering it.
    static void BuildWeapon(engine::SceneObject& root, const WeaponUnit& unit, int level);
    static void BuildBullet(engine::SceneObject& root, int type);
    // The hand-weapon holder on a hero root: the container go_AllWeapons with every held model (hidden)
    // and the right hand of each body model.
    static void AddHeldWeapons(engine::SceneObject& root,
                               const std::vector<engine::Ref<engine::SceneObject>>& rightHands);
};
