#include "scenes/screens/DiceTable.h"

#include <string>

#include "battle/UnitClass.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/DiceKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "rewards/Dice.h"
#include "rewards/Dices.h"
#include "scenes/ui/Widgets.h"

namespace DiceTable {

namespace {
using engine::Vec2;
using engine::Vec3;

// Between the heroes' first row (z -1.5) and the enemies' (z 2), in front of the camera.
constexpr float kTableZ = 0.2f;
constexpr float kThrowHeight = 3.0f;
const Vec3 kThrowPositions[8] = {{-3.0f, kThrowHeight, -0.3f}, {-1.0f, kThrowHeight, -0.3f},
                                 {1.0f, kThrowHeight, -0.3f},  {3.0f, kThrowHeight, -0.3f},
                                 {-3.0f, kThrowHeight, 0.8f},  {-1.0f, kThrowHeight, 0.8f},
                                 {1.0f, kThrowHeight, 0.8f},   {3.0f, kThrowHeight, 0.8f}};
// Where a die waits, hidden, before its first throw.
const Vec3 kParked{0.0f, -20.0f, 0.0f};

// The dice and the table meet only each other: units walk through the table, and rays aimed at the
// battle ground never meet a die.
void IsolateDiceLayers(engine::PhysicsWorld& world) {
    for (int l = 0; l < 32; ++l) {
        const bool dice = l == kDiceLayer || l == kTableLayer;
        world.SetLayersCollide(kDiceLayer, l, dice);
        world.SetLayersCollide(kTableLayer, l, l == kDiceLayer);
    }
}

// The die's drawing, turned and mirrored so that its pips stand where its face markers are.
void AddDieLook(engine::Scene& scene, engine::SceneObject& die) {
    engine::SceneObject* look = scene.CreateObject(die.Name() + "_look", &die);
    look->transform().SetLocalRotation(engine::math::AngleAxis(-90.0f, Vec3(0.0f, 0.0f, 1.0f)));
    look->transform().SetLocalScale({1.0f, 1.0f, -1.0f});
    auto* r = look->AddComponent<engine::MeshRenderer>();
    r->shape = engine::MeshShape::Die;
    r->size = Vec3(1.0f);
    r->color = {0.97f, 0.96f, 0.93f, 1.0f};
}

void BuildPanel(engine::Scene& scene, Dices& dices) {
    engine::SceneObject* canvasObj = scene.CreateObject("DiceCanvas");
    canvasObj->AddComponent<engine::Canvas>()->sortOrder = 35;
    engine::Image* panel = widgets::Picture(scene, canvasObj, "g_DicePanel", {0, 640}, {760, 250}, "panel",
                                            widgets::color::Panel());
    dices.g_DicePanel = &panel->Owner();
    constexpr float kFace = 132;
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * (kFace + 36);
        dices.img_DiceValues.emplace_back(widgets::Picture(scene, &panel->Owner(),
                                                           "img_DiceValue_" + std::to_string(i), {x, 34},
                                                           {kFace, kFace}, "img_DiceValue1"));
    }
    dices.txt_DiceHeroes = widgets::Label(scene, &panel->Owner(), "txt_DiceHeroes", {0, -82}, {700, 60}, "",
                                          48, widgets::color::Gold());
    panel->Owner().SetActive(false);
}
} // namespace

void Build(engine::Scene& scene) {
    auto& world = scene.GetEngine().System<engine::PhysicsWorld>();
    IsolateDiceLayers(world);
    engine::DiceTableOptions table;
    table.centre = {0.0f, 0.0f, kTableZ};
    table.halfWidth = 4.5f;
    table.layer = kTableLayer;
    engine::DiceKit::BuildTable(scene, table);

    auto* dices = scene.CreateObject("Dices")->AddComponent<Dices>();
    for (int c = 0; c < kUnitClassCount; ++c) {
        engine::DieOptions o;
        o.name = "Dice_" + std::to_string(c);
        o.bodyLayer = kDiceLayer;
        o.markerLayer = kFaceLayer;
        engine::RigidBody* body = engine::DiceKit::BuildDie(scene, o);
        engine::SceneObject& die = body->Owner();
        die.transform().SetPosition(kParked);
        AddDieLook(scene, die);
        auto* d = die.AddComponent<Dice>();
        d->rigidbody = body;
        d->layerMask = 1u << kFaceLayer;
        d->idCharacter = c;
        // The first class's die lands on a preset face while the tutorial runs.
        d->tutor = c == 0;
        die.SetActive(false);
        dices->dices.push_back(d);
    }
    engine::SceneObject* holder = scene.CreateObject("tf_Dices");
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject* p = scene.CreateObject("tf_Dice_" + std::to_string(i), holder);
        p->transform().SetPosition(kThrowPositions[i]);
        dices->tf_Dices.emplace_back(p);
    }
    BuildPanel(scene, *dices);
}

} // namespace DiceTable
