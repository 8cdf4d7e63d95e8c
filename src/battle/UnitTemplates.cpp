/*
 * Builds the scene objects that serve as unit templates, one hero and one enemy per class, and a
 * glowing light projectile. Registration ties each path to a builder, and loading that path yields
 * the built template. Both kinds of unit go through BuildUnit, which defines the materials, adds
 * the root's components and the five bodies, then wires the unit and its behaviour to the same
 * models, health bar and effects. Materials must be defined before a renderer is added, because
 * the colour is looked up at that moment.
 */
#include "battle/UnitTemplates.h"

#include <array>
#include <memory>

#include "battle/Boy.h"
#include "battle/Brusker.h"
#include "battle/Dollaro.h"
#include "battle/E_Behaviour.h"
#include "battle/E_Boy.h"
#include "battle/E_Dollaro.h"
#include "battle/E_DollaroBehaviour.h"
#include "battle/E_Ninja.h"
#include "battle/E_NinjaBehaviour.h"
#include "battle/E_Unit.h"
#include "battle/HealthBar.h"
#include "battle/Holigan.h"
#include "battle/Ninja.h"
#include "battle/P_Behaviour.h"
#include "battle/Sumo.h"
#include "battle/UnitAbility.h"
#include "battle/UnitHelper.h"
#include "battle/UnitInformation.h"
#include "battle/UnitLooks.h"
#include "battle/UnitMaterials.h"
#include "battle/Viking.h"
#include "battle/Warrior.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fx/EffectController.h"
#include "game/LightSpawn.h"
#include "weapons/WeaponTemplates.h"

namespace {

// Indexed by the numeric value of UnitClass, so the order must follow the enum, as must that of
// kHeroKnockPercent. The names become part of the template paths; a class added without a name
// here would leave a null entry in the array.
constexpr std::array<const char*, kUnitClassCount> kNames = {"Boy",  "Brusker", "Warrior", "Ninja",
                                                             "Sumo", "Viking",  "Dollaro", "Holigan"};
// Chance in percent that a hero's hit knocks its victim back (enemies get 30 from the spawner).
constexpr std::array<int, kUnitClassCount> kHeroKnockPercent = {10, 10, 15, 5, 25, 15, 5, 20};

// Applied to the root, so every size and offset given to a child or the collider below is in units
// before this scale; the NavAgent values are not.
constexpr float kBodyScale = 2.0f;
// Before the body scale: 0.4 wide and 1.8 tall in the world.
constexpr float kBodyRadius = 0.2f;
constexpr float kBodyHeight = 0.9f;
// World units; formation points are 1.5 apart in a row and 0.8 between rows.
constexpr float kAgentRadius = 0.35f;
// Equals kBodyHeight x kBodyScale (0.9 x 2 = 1.8); change the three together.
constexpr float kAgentHeight = 1.8f;

// A controller that fails to load is logged and becomes null; the unit is then still built, with
// animators that were handed a null controller.
engine::AnimatorController::Ptr UnitController() {
    auto c = engine::AnimatorController::Load(UnitTemplates::kController);
    if (!c) {
        engine::Log::Error("unit templates: " + c.error());
        return nullptr;
    }
    return c.value();
}

// Returns the concrete type by reference, so that each case of the switches below can hand it back
// as a plain Unit&.
template <class T> T& AddUnitClass(engine::SceneObject& root) {
    return *root.AddComponent<T>();
}

// The body's Unit subclass: heroes by class; enemies E_Boy, E_Ninja, E_Dollaro or plain E_Unit.
Unit& AddHeroUnit(engine::SceneObject& root, UnitClass c) {
    switch (c) {
    case UnitClass::BOY:
        return AddUnitClass<Boy>(root);
    case UnitClass::BRUSKER:
        return AddUnitClass<Brusker>(root);
    case UnitClass::WARRIOR:
        return AddUnitClass<Warrior>(root);
    case UnitClass::NINJA:
        return AddUnitClass<Ninja>(root);
    case UnitClass::SUMO:
        return AddUnitClass<Sumo>(root);
    case UnitClass::VIKING:
        return AddUnitClass<Viking>(root);
    case UnitClass::DOLLARO:
        return AddUnitClass<Dollaro>(root);
    case UnitClass::HOLIGAN:
        return AddUnitClass<Holigan>(root);
    }
    // Reached only for a value that no case names. It gives a Boy, the same fallback as the first
    // entry of kNames.
    return AddUnitClass<Boy>(root);
}

// Classes without a case share E_Unit and differ only by the data and looks that BuildUnit
// attaches for the class.
Unit& AddEnemyUnit(engine::SceneObject& root, UnitClass c) {
    switch (c) {
    case UnitClass::BOY:
        return AddUnitClass<E_Boy>(root);
    case UnitClass::NINJA:
        return AddUnitClass<E_Ninja>(root);
    case UnitClass::DOLLARO:
        return AddUnitClass<E_Dollaro>(root);
    default:
        return AddUnitClass<E_Unit>(root);
    }
}

// The helper goes on the model, next to its Animator, not on the root; so a unit carries five of
// them, one per body.
void AddHeroHelper(engine::SceneObject& model, UnitClass c) {
    switch (c) {
    case UnitClass::BOY:
        model.AddComponent<BoyHelper>();
        break;
    case UnitClass::BRUSKER:
        model.AddComponent<BruskerHelper>();
        break;
    case UnitClass::WARRIOR:
        model.AddComponent<WarriorHelper>();
        break;
    case UnitClass::NINJA:
        model.AddComponent<NinjaHelper>();
        break;
    case UnitClass::SUMO:
        model.AddComponent<SumoHelper>();
        break;
    case UnitClass::VIKING:
        model.AddComponent<VikingHelper>();
        break;
    case UnitClass::DOLLARO:
        model.AddComponent<DollaroHelper>();
        break;
    case UnitClass::HOLIGAN:
        model.AddComponent<HoliganHelper>();
        break;
    }
}

// The split differs from AddEnemyUnit: an enemy Boy has its own unit class but uses the common
// helper.
void AddEnemyHelper(engine::SceneObject& model, UnitClass c) {
    switch (c) {
    case UnitClass::NINJA:
        model.AddComponent<E_NinjaHelper>();
        break;
    case UnitClass::DOLLARO:
        model.AddComponent<E_DollaroHelper>();
        break;
    default:
        model.AddComponent<E_Helper>();
        break;
    }
}

// The class's behaviour, after its ability component: the behaviour copies the ability's values on enable.
UnitBehavior& AddHeroBehaviour(engine::SceneObject& root, UnitClass c) {
    UnitAbility* ability = nullptr;
    UnitBehavior* behaviour = nullptr;
    switch (c) {
    case UnitClass::BRUSKER:
        ability = root.AddComponent<BruskerAbility>();
        behaviour = root.AddComponent<BruskerBehaviour>();
        break;
    case UnitClass::WARRIOR:
        ability = root.AddComponent<WarriorAbility>();
        behaviour = root.AddComponent<WarriorBehaviour>();
        break;
    case UnitClass::NINJA:
        ability = root.AddComponent<NinjaAbility>();
        behaviour = root.AddComponent<NinjaBehaviour>();
        break;
    case UnitClass::SUMO:
        ability = root.AddComponent<SumoAbility>();
        behaviour = root.AddComponent<SumoBehaviour>();
        break;
    case UnitClass::VIKING:
        ability = root.AddComponent<VikingAbility>();
        behaviour = root.AddComponent<VikingBehaviour>();
        break;
    case UnitClass::DOLLARO:
        ability = root.AddComponent<DollaroAbility>();
        behaviour = root.AddComponent<DollaroBehaviour>();
        break;
    case UnitClass::HOLIGAN:
        ability = root.AddComponent<HoliganAbility>();
        behaviour = root.AddComponent<HoliganBehavior>();
        break;
    default:
        ability = root.AddComponent<BoyAbility>();
        behaviour = root.AddComponent<BoyBehavior>();
        break;
    }
    // Set through the base pointer once for all cases. Only the address is kept, so the object
    // that AbilityConfig::Of returns must outlive the template.
    ability->m_AbilityConfig = &AbilityConfig::Of(c);
    return *behaviour;
}

// Enemies get a behaviour but no ability component, so nothing here needs an order as it does for
// heroes.
UnitBehavior& AddEnemyBehaviour(engine::SceneObject& root, UnitClass c) {
    switch (c) {
    case UnitClass::NINJA:
        return *root.AddComponent<E_NinjaBehaviour>();
    case UnitClass::DOLLARO:
        return *root.AddComponent<E_DollaroBehaviour>();
    default:
        return *root.AddComponent<E_Behaviour>();
    }
}

engine::MeshRenderer& AddRenderer(engine::SceneObject& o, engine::MeshShape shape, engine::Vec3 size,
                                  engine::Vec3 offset, const std::string& material) {
    auto* r = o.AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->offset = offset;
    r->SetMaterials({material});
    engine::Vec4 color;
    // The colour is copied once, at build time. If the material is not defined yet, the renderer
    // keeps its default colour, and defining it later does not reach this copy.
    if (engine::Materials::Find(material, color)) r->color = color;
    return *r;
}

// Under the boss scale point, so the bar rises with a boss's grown body and clears its hat.
HealthBar& AddHealthBar(engine::SceneObject& scalePoint) {
    engine::SceneObject* barObj = scalePoint.CreateChild("HealthBar");
    // The body ends at 0.9, so the bar sits 0.2 above it, or 0.4 in the world at body scale 2 and
    // an unscaled boss point.
    barObj->transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
    auto* canvas = barObj->AddComponent<engine::Canvas>();
    canvas->mode = engine::CanvasMode::World;
    canvas->size = {200.0f, 24.0f};
    canvas->worldUnitsPerCanvasUnit = 0.01f;
    auto* bar = barObj->AddComponent<HealthBar>();
    engine::SceneObject* backObj = barObj->CreateChild("BarBack");
    auto* backRect = backObj->AddComponent<engine::RectTransform>();
    backRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backRect->sizeDelta = {6.0f, 6.0f};
    auto* back = backObj->AddComponent<engine::Image>();
    back->color = {0.08f, 0.08f, 0.1f, 0.85f};
    back->raycastTarget = false;
    engine::SceneObject* fillObj = barObj->CreateChild("img_BarSize");
    auto* rect = fillObj->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->sizeDelta = {0.0f, 0.0f};
    auto* fill = fillObj->AddComponent<engine::Image>();
    fill->sprite = "HealthBarFill";
    fill->color = {0.9f, 0.15f, 0.15f, 1.0f};
    fill->raycastTarget = false;
    bar->img_BarSize = fill;
    // Hidden only after it is fully set up; the unit and the behaviour both keep a reference
    // through which it can be shown.
    barObj->SetActive(false);
    return *bar;
}

// What AddBodies hands back for wiring. The models are in tier order, so index 0 is Model_1; misc
// stays empty for every class but Boy.
struct BodyParts {
    std::vector<engine::Ref<engine::SceneObject>> models;
    std::vector<engine::Ref<engine::MeshRenderer>> misc;
    engine::SceneObject* bossScalePoint = nullptr;
    engine::Animator* firstAnimator = nullptr;
};

BodyParts AddBodies(engine::SceneObject& root, UnitClass c, bool enemy) {
    BodyParts parts;
    // Loaded once per unit and shared by its five animators.
    auto controller = UnitController();
    parts.bossScalePoint = root.CreateChild("BossScalePoint");
    for (int m = 0; m < UnitTemplates::kModelCount; ++m) {
        engine::SceneObject* model = parts.bossScalePoint->CreateChild("Model_" + std::to_string(m + 1));
        auto* animator = model->AddComponent<engine::Animator>(controller);
        // The behaviour starts out driving the first tier's animator, so only that one is
        // remembered.
        if (!parts.firstAnimator) parts.firstAnimator = animator;
        if (enemy) {
            AddEnemyHelper(*model, c);
        } else {
            AddHeroHelper(*model, c);
        }
        // The first child carries the body renderer.
        engine::SceneObject* body = model->CreateChild("Body");
        // The factor widens only the drawn body: 2 x 0.2 x 1.5 would give 0.6 instead of 0.4. The
        // capsule collider in BuildUnit keeps kBodyRadius for every class.
        const float width = 2 * kBodyRadius * UnitLooks::WidthFactor(c);
        // All five enemy bodies wear the one enemy material, while a hero's material depends on
        // the tier. The offset of half the height puts the feet, not the middle, at the model's
        // origin.
        AddRenderer(*body, engine::MeshShape::UnitBody, {width, kBodyHeight, width},
                    {0.0f, kBodyHeight / 2, 0.0f},
                    enemy ? UnitMaterials::kEnemy : UnitMaterials::ForModel(c, m));
        // Must stay after the creation of Body, so that no child added here can take its place as
        // the first one.
        UnitLooks::AddPieces(*model, c, kBodyHeight);
        if (c == UnitClass::BOY) {
            engine::SceneObject* cap = model->CreateChild("Cap");
            // Centred at 0.92 and 0.08 high, the cap reaches from 0.88 to 0.96 and so overlaps the
            // top of the body by 0.02. Each cap starts with the first tier's material, whatever
            // its model.
            auto& r = AddRenderer(*cap, engine::MeshShape::Sphere, {0.22f, 0.08f, 0.22f},
                                  {0.0f, kBodyHeight + 0.02f, 0.0f}, UnitMaterials::ForModel(c, 0));
            parts.misc.emplace_back(&r);
        }
        // BuildUnit finds this child by its name when it gathers the hands for held weapons;
        // rename both together.
        engine::SceneObject* hand = model->CreateChild("RightHand");
        hand->transform().SetLocalPosition({kBodyRadius + 0.05f, kBodyHeight * 0.55f, 0.05f});
        parts.models.emplace_back(model);
    }
    return parts;
}

void BuildUnit(engine::SceneObject& root, UnitClass c, bool enemy) {
    // Both definitions come first because AddRenderer copies colours while the bodies are being
    // built.
    UnitMaterials::Define();
    UnitLooks::Define();
    const UnitInformation& infor = UnitInformation::Of(c);
    root.transform().SetLocalScale(engine::Vec3(kBodyScale));

    Unit& unit = enemy ? AddEnemyUnit(root, c) : AddHeroUnit(root, c);
    unit.unitClass = c;
    unit.infor = &infor;
    // Filled with the hero materials by tier for enemies too, although their bodies are drawn with
    // the enemy one.
    for (int m = 0; m < UnitTemplates::kModelCount; ++m)
        unit.materials.push_back(UnitMaterials::ForModel(c, m));

    auto* collider = root.AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight);
    collider->SetCenter({0.0f, kBodyHeight / 2, 0.0f});
    auto* body = root.AddComponent<engine::RigidBody>();
    body->SetKinematic(true);
    // Rotation stays free about the vertical axis only: the unit can turn but not tip over.
    body->SetFreezeRotation(true, false, true);
    body->SetMass(1.0f);
    auto* agent = root.AddComponent<engine::NavAgent>();
    agent->speed = infor.runningSpeed;
    agent->radius = kAgentRadius;
    agent->height = kAgentHeight;
    agent->stoppingDistance = 3.0f;

    UnitBehavior& behaviour = enemy ? AddEnemyBehaviour(root, c) : AddHeroBehaviour(root, c);
    behaviour.infor = &infor;
    // The class is used as an index without a check, so c must be a valid class here; the path
    // functions, by contrast, replace an invalid one.
    behaviour.knockEnemyPercent = enemy ? 0 : kHeroKnockPercent[static_cast<size_t>(c)];

    BodyParts parts = AddBodies(root, c, enemy);
    unit.model_ByPresLv = parts.models;
    // Only Boy and E_Boy have this field. For any other class both casts give null and the caps
    // list is dropped.
    if (auto* boy = dynamic_cast<Boy*>(&unit)) boy->skinmesh_MiscAppearance = parts.misc;
    if (auto* eBoy = dynamic_cast<E_Boy*>(&unit)) eBoy->skinmesh_MiscAppearance = parts.misc;
    behaviour.tf_BossScalePoint = parts.bossScalePoint;
    behaviour.anim = parts.firstAnimator;

    if (enemy) {
        // Enemies never pick weapons up: an empty holder.
        root.CreateChild("go_AllWeapons");
    } else {
        std::vector<engine::Ref<engine::SceneObject>> hands;
        // One entry per model in tier order, null included, so that a hand's index always matches
        // its model's.
        for (const auto& model : parts.models)
            hands.emplace_back(model ? model->FindChild("RightHand") : nullptr);
        WeaponTemplates::AddHeldWeapons(root, hands);
    }

    HealthBar& bar = AddHealthBar(*parts.bossScalePoint);
    unit.healthBar = &bar;
    behaviour.healthBar = &bar;

    // The hit effect and the spark hang on the root rather than on the boss scale point, so
    // scaling that point neither moves nor enlarges them.
    engine::SceneObject* hit = root.CreateChild("HitVFX");
    hit->AddComponent<EffectController>();
    hit->transform().SetLocalPosition({0.0f, kBodyHeight * 0.6f, 0.0f});
    hit->SetActive(false);
    behaviour.hitVFX = {hit};
    engine::SceneObject* spark = root.CreateChild("gunSpark");
    // At the height of RightHand (0.495), but 0.15 farther out to the side and 0.25 farther
    // forward.
    spark->transform().SetLocalPosition({kBodyRadius + 0.2f, kBodyHeight * 0.55f, 0.3f});
    AddRenderer(*spark, engine::MeshShape::Sphere, {0.12f, 0.12f, 0.12f}, {0.0f, 0.0f, 0.0f}, "gunSpark");
    spark->SetActive(false);
    behaviour.gunSpark = spark;
}

} // namespace

// A value that is not a unit class falls back to index 0, so the result is always a path that
// Register knows: "Units/Boy" in that case.
std::string UnitTemplates::PlayerPath(UnitClass c) {
    int i = IsUnitClass(static_cast<int>(c)) ? static_cast<int>(c) : 0;
    return std::string("Units/") + kNames[i];
}

// Uses the same names and fallback with an "E_" prefix; an invalid class gives "Units/E_Boy".
std::string UnitTemplates::EnemyPath(UnitClass c) {
    int i = IsUnitClass(static_cast<int>(c)) ? static_cast<int>(c) : 0;
    return std::string("Units/E_") + kNames[i];
}

// Expects a fresh object: building only adds components and children, and clears nothing that is
// already there.
void UnitTemplates::BuildPlayer(engine::SceneObject& root, UnitClass c) {
    BuildUnit(root, c, false);
}

void UnitTemplates::BuildEnemy(engine::SceneObject& root, UnitClass c) {
    BuildUnit(root, c, true);
}

// Unlike a unit, the light has its renderer on the root itself and no body scale, so its sphere is
// 0.5 across.
void UnitTemplates::BuildLight(engine::SceneObject& root) {
    UnitMaterials::Define();
    engine::Materials::Define("light", {1.0f, 0.95f, 0.6f, 1.0f});
    AddRenderer(root, engine::MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}, "light");
    auto* flight = root.AddComponent<LightSpawn>();
    // Launch turns that send a light off to one side before it curves in.
    flight->rotation = {{0, 0, 35}, {0, 0, -35}, {35, 0, 0}, {-35, 0, 0}, {20, 0, 20}, {-20, 0, -20}};
    flight->speed = 1.0f;
}

void UnitTemplates::Register() {
    UnitMaterials::Define();
    // BuildUnit refers to this material by name, so it has to exist before a registered builder
    // runs.
    engine::Materials::Define("gunSpark", {1.0f, 0.85f, 0.3f, 1.0f});
    for (int i = 0; i < kUnitClassCount; ++i) {
        auto c = static_cast<UnitClass>(i);
        // The class is captured by value, since the builder runs after this loop has ended.
        engine::Templates::Register(PlayerPath(c), [c](engine::SceneObject& root) { BuildPlayer(root, c); });
        engine::Templates::Register(EnemyPath(c), [c](engine::SceneObject& root) { BuildEnemy(root, c); });
    }
    // Registered last: EnsureRegistered takes the presence of this path as the sign that all the
    // unit paths are there too.
    engine::Templates::Register(kLightPath, [](engine::SceneObject& root) { BuildLight(root); });
}

void UnitTemplates::EnsureRegistered() {
    if (engine::Templates::IsRegistered(kLightPath)) return;
    Register();
}

// Loads every path, which builds those templates not built yet. An entry's position is its
// UnitClass value, so callers can index by class.
std::vector<engine::SceneObject*> UnitTemplates::PlayerTemplates() {
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < kUnitClassCount; ++i)
        out.push_back(engine::Templates::Load(PlayerPath(static_cast<UnitClass>(i))));
    return out;
}

std::vector<engine::SceneObject*> UnitTemplates::EnemyTemplates() {
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < kUnitClassCount; ++i)
        out.push_back(engine::Templates::Load(EnemyPath(static_cast<UnitClass>(i))));
    return out;
}
