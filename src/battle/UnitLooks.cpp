/*
 * Dresses a unit's body model with the small shapes that mark its class. Each class has a table of
 * pieces measured as fractions of the body, and AddPieces turns the entries into child objects
 * scaled to the real height and width. Define fills the colours those pieces look up by material
 * name. It has to run before AddPieces, because a piece copies its colour once, when it is built.
 */
#include "battle/UnitLooks.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"

namespace {

// Positions and sizes in the body frame the renderer poses: feet at 0, top of the head at 1, facing
// +z. The head's centre is at 0.86 with a diameter of 0.26; the left hand hangs near (-0.23, 0.36).
struct Piece {
    const char* name;
    engine::MeshShape shape;
    // Multiplied by the body height in AddPieces, with x and z also taking the class width, so one
    // table suits bodies of different heights.
    engine::Vec3 pos;
    engine::Vec3 size;
    // Has to match a name in the table of Define; for an unknown name the renderer keeps its own
    // default colour.
    const char* material;
    engine::Vec3 euler{0.0f, 0.0f, 0.0f};
    // Round pieces keep their shape on wide and slim bodies.
    bool round = false;
};

using engine::MeshShape;

// Indexed by the numeric value of UnitClass, so a reordered enum needs the same reordering here. A
// factor of 1.0 is the common body.
constexpr std::array<float, kUnitClassCount> kWidth = {1.0f, 1.0f, 1.05f, 0.78f, 1.5f, 1.1f, 0.95f, 1.0f};

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid for the caller's loop.
const std::vector<Piece>& PiecesOf(UnitClass c) {
    static const std::vector<Piece> none = {};
    static const std::vector<Piece> brusker = {
        {"Shades", MeshShape::Box, {0.0f, 0.885f, 0.115f}, {0.23f, 0.05f, 0.04f}, "Acc_Dark"},
        {"AmmoBelt",
         MeshShape::Box,
         {0.0f, 0.56f, 0.0f},
         {0.4f, 0.07f, 0.27f},
         "Acc_Leather",
         {0.0f, 0.0f, 42.0f}},
        {"GunGrip", MeshShape::Box, {-0.24f, 0.34f, 0.03f}, {0.06f, 0.13f, 0.07f}, "Acc_Gun"},
        {"GunBarrel", MeshShape::Box, {-0.24f, 0.4f, 0.15f}, {0.07f, 0.08f, 0.3f}, "Acc_Gun"},
    };
    static const std::vector<Piece> warrior = {
        {"Helmet", MeshShape::Sphere, {0.0f, 0.925f, -0.005f}, {0.29f, 0.2f, 0.29f}, "Acc_Steel"},
        {"HelmetCrest", MeshShape::Box, {0.0f, 1.02f, -0.01f}, {0.035f, 0.07f, 0.24f}, "Acc_Shield"},
        {"Shield",
         MeshShape::Cylinder,
         {-0.25f, 0.45f, 0.1f},
         {0.34f, 0.04f, 0.34f},
         "Acc_Shield",
         {90.0f, -25.0f, 0.0f},
         true},
        {"ShieldBoss",
         MeshShape::Sphere,
         {-0.26f, 0.45f, 0.125f},
         {0.07f, 0.07f, 0.07f},
         "Acc_Gold",
         {0.0f, 0.0f, 0.0f},
         true},
    };
    static const std::vector<Piece> ninja = {
        {"Hood", MeshShape::Sphere, {0.0f, 0.955f, -0.012f}, {0.285f, 0.17f, 0.285f}, "Acc_Dark"},
        {"Mask", MeshShape::Sphere, {0.0f, 0.8f, 0.012f}, {0.28f, 0.1f, 0.27f}, "Acc_Dark"},
        {"Headband", MeshShape::Cylinder, {0.0f, 0.92f, 0.0f}, {0.28f, 0.035f, 0.28f}, "Acc_Red"},
        {"Scabbard",
         MeshShape::Box,
         {0.02f, 0.62f, -0.15f},
         {0.035f, 0.5f, 0.03f},
         "Acc_Leather",
         {0.0f, 0.0f, -35.0f}},
        {"SwordHilt",
         MeshShape::Box,
         {0.155f, 0.84f, -0.15f},
         {0.04f, 0.12f, 0.04f},
         "Acc_Gold",
         {0.0f, 0.0f, -35.0f}},
        {"BandTail",
         MeshShape::Box,
         {0.03f, 0.89f, -0.15f},
         {0.03f, 0.1f, 0.02f},
         "Acc_Red",
         {25.0f, 0.0f, -20.0f}},
    };
    static const std::vector<Piece> sumo = {
        {"Topknot",
         MeshShape::Sphere,
         {0.0f, 1.0f, -0.04f},
         {0.09f, 0.09f, 0.09f},
         "Acc_Hair",
         {0.0f, 0.0f, 0.0f},
         true},
        {"Belt", MeshShape::Cylinder, {0.0f, 0.43f, 0.0f}, {0.34f, 0.09f, 0.34f}, "Acc_Belt"},
        {"BeltKnot", MeshShape::Box, {0.0f, 0.39f, 0.17f}, {0.1f, 0.12f, 0.04f}, "Acc_Belt"},
    };
    // The two horns mirror each other: x and the z angle change sign together, so a change to one
    // belongs in the other too.
    static const std::vector<Piece> viking = {
        {"Helmet", MeshShape::Sphere, {0.0f, 0.93f, 0.0f}, {0.29f, 0.19f, 0.29f}, "Acc_Steel"},
        {"HornLeft",
         MeshShape::Capsule,
         {-0.15f, 1.0f, 0.0f},
         {0.06f, 0.2f, 0.06f},
         "Acc_Horn",
         {0.0f, 0.0f, 40.0f},
         true},
        {"HornRight",
         MeshShape::Capsule,
         {0.15f, 1.0f, 0.0f},
         {0.06f, 0.2f, 0.06f},
         "Acc_Horn",
         {0.0f, 0.0f, -40.0f},
         true},
        {"Beard", MeshShape::Sphere, {0.0f, 0.765f, 0.085f}, {0.2f, 0.15f, 0.13f}, "Acc_Beard"},
    };
    // The gold band is a little wider than the crown, 0.226 against 0.22, so it shows around it
    // instead of being hidden inside.
    static const std::vector<Piece> dollaro = {
        {"HatBrim", MeshShape::Cylinder, {0.0f, 0.965f, 0.0f}, {0.36f, 0.02f, 0.36f}, "Acc_Dark"},
        {"HatCrown", MeshShape::Cylinder, {0.0f, 1.07f, 0.0f}, {0.22f, 0.2f, 0.22f}, "Acc_Dark"},
        {"HatBand", MeshShape::Cylinder, {0.0f, 0.995f, 0.0f}, {0.226f, 0.04f, 0.226f}, "Acc_Gold"},
    };
    static const std::vector<Piece> holigan = {
        {"Cap", MeshShape::Sphere, {0.0f, 0.95f, -0.005f}, {0.28f, 0.17f, 0.28f}, "Acc_Red"},
        {"CapVisor",
         MeshShape::Box,
         {0.0f, 0.935f, 0.16f},
         {0.21f, 0.02f, 0.15f},
         "Acc_Red",
         {-8.0f, 0.0f, 0.0f}},
    };
    switch (c) {
    case UnitClass::BOY:
        return none;
    case UnitClass::BRUSKER:
        return brusker;
    case UnitClass::WARRIOR:
        return warrior;
    case UnitClass::NINJA:
        return ninja;
    case UnitClass::SUMO:
        return sumo;
    case UnitClass::VIKING:
        return viking;
    case UnitClass::DOLLARO:
        return dollaro;
    case UnitClass::HOLIGAN:
        return holigan;
    }
    // Reached only by a value that matches no case, such as a cast integer; the model then simply
    // gets no pieces.
    return none;
}

} // namespace

float UnitLooks::WidthFactor(UnitClass c) {
    // A value outside the enum falls back to index 0, which gives the common width of 1.0 instead
    // of reading past the array.
    int i = IsUnitClass(static_cast<int>(c)) ? static_cast<int>(c) : 0;
    return kWidth[static_cast<size_t>(i)];
}

void UnitLooks::AddPieces(engine::SceneObject& model, UnitClass c, float bodyHeight) {
    const float h = bodyHeight;
    const float w = WidthFactor(c);
    for (const Piece& p : PiecesOf(c)) {
        engine::SceneObject* o = model.CreateChild(p.name);
        // The width factor moves pieces sideways and in depth but never up, so a hat stays on the
        // head of a wide body. For WARRIOR at height 0.9 the shield's x is -0.25 * 0.9 * 1.05 =
        // -0.236.
        o->transform().SetLocalPosition({p.pos.x * h * w, p.pos.y * h, p.pos.z * h * w});
        o->transform().SetLocalEulerAngles(p.euler);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->shape = p.shape;
        // Round pieces leave the width factor out of their size, though their position still
        // follows it. The WARRIOR shield is 0.34 * 0.9 = 0.306 across; with the factor it would be
        // 0.321 and no longer match its neighbours' scale.
        const float across = p.round ? h : h * w;
        r->size = {p.size.x * across, p.size.y * h, p.size.z * across};
        r->SetMaterials({p.material});
        engine::Vec4 color;
        // The colour is copied into the renderer here, so defining the material later does not
        // recolour a piece through this path.
        if (engine::Materials::Find(p.material, color)) r->color = color;
    }
}

void UnitLooks::Define() {
    struct Named {
        const char* name;
        engine::Vec4 color;
    };
    static const Named materials[] = {
        {"Acc_Dark", {0.1f, 0.1f, 0.12f, 1.0f}},    {"Acc_Gun", {0.28f, 0.28f, 0.32f, 1.0f}},
        {"Acc_Steel", {0.52f, 0.55f, 0.6f, 1.0f}},  {"Acc_Shield", {0.78f, 0.16f, 0.12f, 1.0f}},
        {"Acc_Gold", {0.96f, 0.78f, 0.2f, 1.0f}},   {"Acc_Red", {0.88f, 0.13f, 0.13f, 1.0f}},
        {"Acc_Hair", {0.08f, 0.07f, 0.07f, 1.0f}},  {"Acc_Belt", {0.16f, 0.22f, 0.5f, 1.0f}},
        {"Acc_Horn", {0.96f, 0.93f, 0.84f, 1.0f}},  {"Acc_Beard", {0.88f, 0.46f, 0.14f, 1.0f}},
        {"Acc_Leather", {0.36f, 0.2f, 0.1f, 1.0f}},
    };
    for (const Named& m : materials)
        engine::Materials::Define(m.name, m.color);
}
