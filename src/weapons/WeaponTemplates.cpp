/*
 * Builds the template objects for field weapons, bullets and held weapons out of simple shapes and
 * configuration data. Register ties each path to a builder that fills the root it is given, and
 * Weapons and Bullets load by the same paths. BuildWeapon picks the look and the component by
 * weapon type, while the level sets size and colour. AddHeldWeapons works apart from the registry
 * and adds the hand models to a given root. Registration has to come before loading, and
 * EnsureRegistered keeps it from being repeated.
 */
#include "weapons/WeaponTemplates.h"

#include <algorithm>
#include <array>

#include "battle/UnitClass.h"
#include "battle/UnitMaterials.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "game/ConfigAssets.h"
#include "weapons/BULLET_TYPE.h"
#include "weapons/BombFuse.h"
#include "weapons/BombWeapon.h"
#include "weapons/BulletDollaro.h"
#include "weapons/CharacterWeapon.h"
#include "weapons/HandWeapon.h"
#include "weapons/UnitHandWeaponController.h"
#include "weapons/WeaponUnit.h"

namespace {

using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

// The item-level colour ladder of the interface, so a level reads the same on a button and on the field.
constexpr std::array<Vec4, WeaponUnit::kLevels> kLevelColors = {{
    {0.61f, 0.63f, 0.66f, 1.0f},
    {0.30f, 0.78f, 0.30f, 1.0f},
    {0.25f, 0.50f, 0.95f, 1.0f},
    {0.62f, 0.35f, 0.90f, 1.0f},
    {1.00f, 0.55f, 0.12f, 1.0f},
    {0.90f, 0.20f, 0.20f, 1.0f},
    {1.00f, 0.44f, 0.69f, 1.0f},
    {0.13f, 0.79f, 0.69f, 1.0f},
    {1.00f, 0.78f, 0.16f, 1.0f},
}};
const Vec4 kSteel{0.82f, 0.85f, 0.90f, 1.0f};
const Vec4 kWood{0.52f, 0.34f, 0.18f, 1.0f};
const Vec4 kIron{0.16f, 0.16f, 0.19f, 1.0f};
const Vec4 kGunMetal{0.26f, 0.28f, 0.32f, 1.0f};
const Vec4 kSpark{1.0f, 0.85f, 0.25f, 1.0f};
// Where a landed weapon's origin rests above the floor (the drop stops at this height).
constexpr float kRest = 0.2f;

// Each call adds another renderer to the same object, so a model is a set of parts without
// children; the returned renderer lets a caller keep hold of one, as BombLook does with the spark.
engine::MeshRenderer* Part(engine::SceneObject& o, MeshShape shape, Vec3 size, Vec3 offset, Vec4 color) {
    auto* r = o.AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->offset = offset;
    r->color = color;
    return r;
}

// Clamped, so a level outside the table takes the first or last colour instead of reading past it.
Vec4 LevelColor(int level) {
    return kLevelColors[static_cast<size_t>(std::clamp(level, 0, WeaponUnit::kLevels - 1))];
}

float LevelSize(int level) {
    // Level 0 keeps the base size; level 5 gives 1 + 0.08 * 5 = 1.4.
    return 1.0f + 0.08f * static_cast<float>(level);
}

// Field models stand on the floor with their origin kRest above it.
void HammerLook(engine::SceneObject& o, float s, Vec4 tint) {
    // The centre sits half the handle's height up, less kRest: at s = 1 that is 0.55 - 0.2 = 0.35,
    // which puts the foot 0.2 below the origin, on the floor.
    Part(o, MeshShape::Cylinder, {0.12f, 1.1f * s, 0.12f}, {0, 0.55f * s - kRest, 0}, kWood);
    Part(o, MeshShape::Box, {0.7f * s, 0.4f * s, 0.4f * s}, {0, 1.1f * s - kRest, 0}, tint);
}

void SwordLook(engine::SceneObject& o, float s, Vec4 tint) {
    Part(o, MeshShape::Cylinder, {0.1f, 0.3f, 0.1f}, {0, 0.15f - kRest, 0}, kWood);
    Part(o, MeshShape::Box, {0.5f * s, 0.08f, 0.14f}, {0, 0.32f - kRest, 0}, tint);
    // Half of the blade's 1.3 * s is added to a fixed 0.36, so the blade grows upward while its
    // lower end stays at the guard.
    Part(o, MeshShape::Box, {0.16f * s, 1.3f * s, 0.05f}, {0, 0.36f + 0.65f * s - kRest, 0}, kSteel);
    Part(o, MeshShape::Sphere, {0.14f, 0.14f, 0.14f}, {0, -kRest + 0.02f, 0}, tint);
}

void GunLook(engine::SceneObject& o, float s, Vec4 tint) {
    Part(o, MeshShape::Box, {0.24f, 0.3f, 0.6f * s}, {0, 0.5f - kRest, 0}, kGunMetal);
    // Body and barrel both scale with s: the body ends at 0.3 * s and the barrel starts at 0.25 *
    // s, so they overlap at any level.
    Part(o, MeshShape::Box, {0.1f, 0.1f, 0.7f * s}, {0, 0.58f - kRest, 0.6f * s}, kIron);
    Part(o, MeshShape::Box, {0.16f, 0.4f, 0.18f}, {0, 0.2f - kRest, -0.15f * s}, kWood);
    Part(o, MeshShape::Box, {0.26f, 0.08f, 0.5f * s}, {0, 0.67f - kRest, 0}, tint);
}

void BombLook(engine::SceneObject& o, float s, Vec4 tint) {
    // The heights follow from r, so the parts stay stacked as the bomb grows: at s = 1 the ball is
    // 0.9 high, the fuse ends at 1.2 and the spark sits at 1.23 above the floor.
    float r = 0.45f * s;
    Part(o, MeshShape::Sphere, Vec3(2 * r), {0, r - kRest, 0}, kIron);
    Part(o, MeshShape::Cylinder, {0.3f * s, 0.08f, 0.3f * s}, {0, 2 * r - kRest, 0}, tint);
    Part(o, MeshShape::Cylinder, {0.06f, 0.3f, 0.06f}, {0, 2 * r + 0.15f - kRest, 0}, kWood);
    engine::MeshRenderer* spark =
        Part(o, MeshShape::Sphere, Vec3(0.18f), {0, 2 * r + 0.33f - kRest, 0}, kSpark);
    auto controller = engine::AnimatorController::Load(WeaponTemplates::kBombController);
    // The bomb keeps its body but gets no Animator or BombFuse; BombWeapon then skips the warning
    // trigger and still runs its fuse.
    if (!controller) {
        engine::Log::Error("weapon templates: " + controller.error());
        return;
    }
    auto* anim = o.AddComponent<engine::Animator>(controller.value());
    auto* fuse = o.AddComponent<BombFuse>();
    fuse->anim = anim;
    fuse->spark = spark;
}

// A round platform in the class colour; the carried heroes stand on it.
void CarrierLook(engine::SceneObject& o, int classId, int level) {
    auto c = static_cast<UnitClass>(std::clamp(classId, 0, kUnitClassCount - 1));
    Vec4 body = UnitMaterials::ClassColor(c);
    // The wider disc lies slightly lower, so the level colour shows as a rim 0.15 wide around the
    // class colour.
    Part(o, MeshShape::Cylinder, {2.8f, 0.08f, 2.8f}, {0, -0.05f, 0}, LevelColor(level));
    Part(o, MeshShape::Cylinder, {2.5f, 0.1f, 2.5f}, {0, -0.01f, 0}, body);
}

// Copies the configuration the weapon types share and returns the component, so BuildWeapon can
// add what one type needs, such as radiusAttack.
template <class T> T& AddWeapon(engine::SceneObject& root, const WeaponTemplateData& d) {
    T& w = *root.AddComponent<T>();
    w.weaponType = static_cast<WeaponType>(d.weaponType);
    w.manaCast = d.manaCast;
    w.level = d.level;
    w.damage = d.damage;
    w.idCharacter = d.idCharacter;
    w.numberCharacter = d.numberCharacter;
    return w;
}

// Held models, in the hand's frame of a body at scale 2 (so half the world size).
engine::SceneObject* HeldModel(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* o = parent.CreateChild(name);
    // Starts hidden; UnitHandWeaponController::EnableWeapon switches on the one to show.
    o->SetActive(false);
    return o;
}

void HeldSword(engine::SceneObject& o, int level) {
    float s = 1.0f + 0.05f * static_cast<float>(level);
    o.transform().SetLocalRotation(engine::math::Euler(55.0f, 0.0f, 0.0f));
    Part(o, MeshShape::Cylinder, {0.04f, 0.12f, 0.04f}, {0, 0, 0}, kWood);
    Part(o, MeshShape::Box, {0.18f * s, 0.03f, 0.05f}, {0, 0.07f, 0}, LevelColor(level));
    // 0.25 * s is half the blade's length, so a longer blade grows away from the guard and not
    // into the hand.
    Part(o, MeshShape::Box, {0.05f * s, 0.5f * s, 0.02f}, {0, 0.08f + 0.25f * s, 0}, kSteel);
}

void HeldGun(engine::SceneObject& o, int level) {
    float s = 1.0f + 0.05f * static_cast<float>(level);
    Part(o, MeshShape::Box, {0.07f, 0.09f, 0.24f * s}, {0, 0.04f, 0.08f}, kGunMetal);
    Part(o, MeshShape::Box, {0.035f, 0.035f, 0.22f * s}, {0, 0.06f, 0.2f + 0.12f * s}, kIron);
    Part(o, MeshShape::Box, {0.05f, 0.12f, 0.06f}, {0, -0.04f, 0}, kWood);
    Part(o, MeshShape::Box, {0.075f, 0.025f, 0.2f * s}, {0, 0.095f, 0.08f}, LevelColor(level));
}

void HeldHammer(engine::SceneObject& o, int level) {
    float s = 1.0f + 0.05f * static_cast<float>(level);
    o.transform().SetLocalRotation(engine::math::Euler(40.0f, 0.0f, 0.0f));
    // Reaches from -0.1 * s to 0.4 * s, so the hand holds it near the lower end and the head at
    // 0.42 * s covers the tip.
    Part(o, MeshShape::Cylinder, {0.04f, 0.5f * s, 0.04f}, {0, 0.15f * s, 0}, kWood);
    Part(o, MeshShape::Box, {0.24f * s, 0.14f * s, 0.14f * s}, {0, 0.42f * s, 0}, LevelColor(level));
}

// Null for an id outside the table, in which case the registered builder leaves the root as it is.
const WeaponUnit* FindUnit(const std::vector<WeaponUnit>& units, int id) {
    if (id < 0 || static_cast<size_t>(id) >= units.size()) return nullptr;
    return &units[static_cast<size_t>(id)];
}

} // namespace

// Register and Weapons both get their keys here, so they cannot drift apart; unit 2 at level 3 is
// "Weapons/2_3".
std::string WeaponTemplates::WeaponPath(int id, int level) {
    return "Weapons/" + std::to_string(id) + "_" + std::to_string(level);
}

// Any type but DOLLARO maps to the kunai, the same split BuildBullet makes.
std::string WeaponTemplates::BulletPath(int type) {
    return type == static_cast<int>(BULLET_TYPE::DOLLARO) ? "Bullets/Dollaro" : "Bullets/Kunai";
}

void WeaponTemplates::BuildWeapon(engine::SceneObject& root, const WeaponUnit& unit, int level) {
    // A level with no template leaves the root bare, with neither model nor weapon component.
    if (level < 0 || static_cast<size_t>(level) >= unit.templates.size()) return;
    const WeaponTemplateData& d = unit.templates[static_cast<size_t>(level)];
    const float s = LevelSize(level);
    const Vec4 tint = LevelColor(level);
    switch (static_cast<WeaponType>(d.weaponType)) {
    case WeaponType::Bomb: {
        BombLook(root, s, tint);
        AddWeapon<BombWeapon>(root, d).radiusAttack = d.radiusAttack;
        break;
    }
    case WeaponType::Character: {
        CarrierLook(root, d.idCharacter, level);
        auto& w = AddWeapon<CharacterWeapon>(root, d);
        // Points keep the order of the data, because RangeWeapon::Init puts hero i at
        // tf_Character[i].
        for (size_t i = 0; i < d.tf_Character.size(); ++i) {
            engine::SceneObject* point = root.CreateChild("tf_Character_" + std::to_string(i));
            point->transform().SetLocalPosition(d.tf_Character[i]);
            w.tf_Character.emplace_back(point);
        }
        break;
    }
    case WeaponType::Smash:
        HammerLook(root, s, tint);
        AddWeapon<HandWeapon>(root, d);
        break;
    case WeaponType::Slash:
        SwordLook(root, s, tint);
        AddWeapon<HandWeapon>(root, d);
        break;
    case WeaponType::Shoot:
        GunLook(root, s, tint);
        AddWeapon<HandWeapon>(root, d);
        break;
    }
}

void WeaponTemplates::BuildBullet(engine::SceneObject& root, int type) {
    // A trigger that follows its transform; units' bodies are kinematic, so the pair reports.
    auto* trigger = root.AddComponent<engine::SphereCollider>(0.3f);
    trigger->SetTrigger(true);
    if (type == static_cast<int>(BULLET_TYPE::DOLLARO)) {
        root.AddComponent<BulletDollaro>();
        Part(root, MeshShape::Box, {0.5f, 0.04f, 0.26f}, {0, 0, 0}, {0.35f, 0.78f, 0.35f, 1.0f});
        Part(root, MeshShape::Box, {0.2f, 0.05f, 0.12f}, {0, 0, 0}, {0.88f, 0.95f, 0.80f, 1.0f});
    } else {
        root.AddComponent<Bullet>();
        Part(root, MeshShape::Box, {0.05f, 0.05f, 0.42f}, {0, 0, 0.06f}, kSteel);
        Part(root, MeshShape::Box, {0.1f, 0.03f, 0.12f}, {0, 0, 0.2f}, kSteel);
        Part(root, MeshShape::Cylinder, {0.05f, 0.14f, 0.05f}, {0, 0, -0.18f}, {0.7f, 0.15f, 0.15f, 1.0f});
    }
}

void WeaponTemplates::AddHeldWeapons(engine::SceneObject& root,
                                     const std::vector<engine::Ref<engine::SceneObject>>& rightHands) {
    auto* holder = root.AddComponent<UnitHandWeaponController>();
    engine::SceneObject* all = root.CreateChild("go_AllWeapons");
    // Container and hands must both be set before SetWeaponListToRightHand below, which does
    // nothing without them.
    holder->go_AllWeapons = all;
    holder->tf_RightHandModel = rightHands;
    // Models are added in level order, so a sword's index in weaponGOs equals its level.
    for (int j = 0; j < WeaponUnit::kLevels; ++j) {
        engine::SceneObject* o = HeldModel(*all, "Sword_" + std::to_string(j));
        HeldSword(*o, j);
        holder->weaponGOs.emplace_back(o);
    }
    // Guns follow the swords in the same list, so the gun of level j sits at kLevels + j;
    // reordering these loops would shift the indices.
    for (int j = 0; j < WeaponUnit::kLevels; ++j) {
        engine::SceneObject* o = HeldModel(*all, "Gun_" + std::to_string(j));
        HeldGun(*o, j);
        holder->weaponGOs.emplace_back(o);
    }
    for (int j = 0; j < WeaponUnit::kLevels; ++j) {
        engine::SceneObject* o = HeldModel(*all, "Hammer_" + std::to_string(j));
        HeldHammer(*o, j);
        holder->smashWeaGOs.emplace_back(o);
    }
    for (const auto& w : holder->weaponGOs)
        holder->go_AllWeapon.push_back(w);
    for (const auto& w : holder->smashWeaGOs)
        holder->go_AllWeapon.push_back(w);
    // Starts in the first body's hand; the prestige look moves it.
    holder->SetWeaponListToRightHand(0);
}

void WeaponTemplates::Register() {
    const std::vector<WeaponUnit>& units = ConfigAssets::Weapons();
    for (size_t id = 0; id < units.size(); ++id) {
        for (size_t j = 0; j < units[id].templates.size(); ++j) {
            int i = static_cast<int>(id), level = static_cast<int>(j);
            // The builder captures plain numbers and looks the unit up when it runs, so it holds
            // no pointer into the table that could go stale.
            engine::Templates::Register(WeaponPath(i, level), [i, level](engine::SceneObject& root) {
                if (const WeaponUnit* u = FindUnit(ConfigAssets::Weapons(), i)) BuildWeapon(root, *u, level);
            });
        }
    }
    for (int t = 0; t < kBulletTypes; ++t)
        engine::Templates::Register(BulletPath(t), [t](engine::SceneObject& root) { BuildBullet(root, t); });
}

void WeaponTemplates::EnsureRegistered() {
    // Bullet 0 stands for the whole set: Register adds the bullets after the weapons, so its
    // presence means the weapons are in too.
    if (engine::Templates::IsRegistered(BulletPath(0))) return;
    Register();
}

std::vector<std::vector<engine::SceneObject*>> WeaponTemplates::Weapons() {
    std::vector<std::vector<engine::SceneObject*>> out;
    const std::vector<WeaponUnit>& units = ConfigAssets::Weapons();
    for (size_t id = 0; id < units.size(); ++id) {
        // Added even for a unit without templates, so out[id][level] keeps matching the
        // configuration.
        out.emplace_back();
        for (size_t j = 0; j < units[id].templates.size(); ++j)
            out.back().push_back(
                engine::Templates::Load(WeaponPath(static_cast<int>(id), static_cast<int>(j))));
    }
    return out;
}

// The position in the result is the bullet type.
std::vector<engine::SceneObject*> WeaponTemplates::Bullets() {
    std::vector<engine::SceneObject*> out;
    for (int t = 0; t < kBulletTypes; ++t)
        out.push_back(engine::Templates::Load(BulletPath(t)));
    return out;
}
