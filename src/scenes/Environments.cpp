/*
 * Builds the scenery of the six battle environments out of coloured primitive shapes and sets up
 * the scene objects that go with them. Each environment is a function that fills a root object: it
 * first lays down the colours, light and stage trim, then adds props and corner markers. These
 * functions are registered as templates under the paths MapEnviManager gives, so they run when a
 * template is built and not at registration. Prop variation comes from small seeded sequences that
 * start afresh in each build. Setting up a scene registers the templates first, then creates the
 * material and sprite holders, the camera with its controller, and the environment manager.
 */
#include "scenes/Environments.h"

#include <cmath>
#include <string>

#include "battle/UnitMaterials.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/CameraController.h"
#include "game/GOManager.h"
#include "game/MapEnviManager.h"
#include "game/MaterialManager.h"
#include "game/SpriteManager.h"
#include "levels/MAPENVI.h"

namespace Environments {

namespace {
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

// Wide enough for the stage and the spawn points beside it at a 9:16 screen.
constexpr float kFieldOfView = 46.0f;
// Half the side of the square stage, measured from the origin. The kerbs, centre line, corner
// markers and castle carpet all derive from it, whereas the prop spots are fixed coordinates and
// would not follow a change.
constexpr float kStageEdge = 5.5f;

// Takes a colour packed as 0xRRGGBB and returns it opaque: 0xFF6A1A has the bytes 255, 106 and 26
// and becomes about (1.0, 0.416, 0.102, 1.0).
Vec4 Hex(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Props vary by a fixed sequence of their own, not the game's random source.
struct Jitter {
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. Next() keeps the upper
    // 24 bits, which a float holds exactly, and so yields values from 0 up to but not including 1.
    // Starting from state 0, the first result is 1013904223 / 2^32, about 0.236.
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Position and rotation are relative to the parent. The props treat `size` as full extents centred
// on `pos`, so a part of height h is placed at y = h / 2 to stand on the ground.
SceneObject& Shape(SceneObject& parent, const std::string& name, MeshShape shape, Vec3 size, Vec3 pos,
                   Vec4 color, Vec3 euler = Vec3(0.0f)) {
    SceneObject* o = parent.CreateChild(name);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalRotation(engine::math::Euler(euler));
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    return *o;
}

// A prop group standing at `pos` on the ground, turned by `yaw`.
SceneObject& Group(SceneObject& root, const std::string& name, Vec3 pos, float yaw = 0) {
    SceneObject* o = root.CreateChild(name);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalRotation(engine::math::Euler(0, yaw, 0));
    return *o;
}

// The environments fill this by position in a braced list, and the first five members share one
// type. Reordering them would still compile but would swap colours.
struct Look {
    int ground, stage, trim, mark, sky;
    Vec3 towardsSun, sun, skyAmbient, groundAmbient;
};

// Each environment calls this first. `envi` must equal the environment's index in the builder
// table of Register(), since it is stored as the identity of the built map.
void Base(SceneObject& root, int envi, const Look& k) {
    auto* e = root.AddComponent<MapEnvi>();
    e->m_MapEnvi = envi;
    e->groundColor = Hex(k.ground);
    e->stageColor = Hex(k.stage);
    e->skyColor = Hex(k.sky);
    auto* light = root.AddComponent<engine::Light>();
    light->towardsSun = k.towardsSun;
    light->sunColor = k.sun;
    light->skyAmbient = k.skyAmbient;
    light->groundAmbient = k.groundAmbient;
    // The stage's trim: a low kerb round it and a mark in the middle.
    const float w = 0.22f, edge = kStageEdge + w / 2;
    // With w = 0.22 the kerb centres lie at 5.61, so their inner faces meet the stage edge at 5.5.
    // The north and south kerbs are 11.44 long and cover the corners; the other two are 11.0 long
    // and fit between them without overlapping.
    SceneObject& trim = *root.CreateChild("StageTrim");
    Shape(trim, "Kerb_N", MeshShape::Box, {2 * edge + w, 0.1f, w}, {0, 0.05f, edge}, Hex(k.trim));
    Shape(trim, "Kerb_S", MeshShape::Box, {2 * edge + w, 0.1f, w}, {0, 0.05f, -edge}, Hex(k.trim));
    Shape(trim, "Kerb_E", MeshShape::Box, {w, 0.1f, 2 * edge - w}, {edge, 0.05f, 0}, Hex(k.trim));
    Shape(trim, "Kerb_W", MeshShape::Box, {w, 0.1f, 2 * edge - w}, {-edge, 0.05f, 0}, Hex(k.trim));
    // The flat pieces differ slightly in height so that their tops do not coincide: the mark ends
    // at 0.032, the line at 0.033 and the inner disc at 0.036. The inner disc has the stage's
    // colour, which leaves a ring 0.3 wide and hides the line inside it.
    Shape(trim, "Mark", MeshShape::Cylinder, {3.2f, 0.012f, 3.2f}, {0, 0.026f, 0}, Hex(k.mark));
    Shape(trim, "MarkInner", MeshShape::Cylinder, {2.6f, 0.012f, 2.6f}, {0, 0.03f, 0}, Hex(k.stage));
    Shape(trim, "Line", MeshShape::Box, {2 * kStageEdge, 0.012f, 0.14f}, {0, 0.027f, 0}, Hex(k.mark));
}

// Where props may stand: behind the arena and beside its far half, clear of the paths from the spawn
// points outside (x = +-7.5 at z 1.5 and 3.5, z = 7.5 for |x| <= 4).
const Vec3 kSpots[] = {
    {-9.5f, 0, 6.0f},  {9.5f, 0, 6.3f},   {-7.2f, 0, 9.6f}, {7.0f, 0, 9.8f},   {-11.0f, 0, 9.0f},
    {11.2f, 0, 8.6f},  {-3.0f, 0, 11.6f}, {2.6f, 0, 12.0f}, {-6.0f, 0, 13.0f}, {6.4f, 0, 13.4f},
    {0.0f, 0, 14.5f},  {-9.5f, 0, 14.0f}, {9.8f, 0, 14.2f}, {-7.6f, 0, -1.8f}, {7.7f, 0, -1.2f},
    {-7.4f, 0, -5.0f}, {7.5f, 0, -4.6f},  {-8.2f, 0, 6.4f}, {8.4f, 0, 6.9f},
};

// One sequence serves both the placing and the shaping of the props. A prop that draws one number
// more or less therefore shifts all the spots and props after it in the same environment. `p` is a
// copy, so the spot table keeps its values.
template <class Fn> void Scatter(SceneObject& root, uint32_t seed, Fn&& place) {
    Jitter j{seed};
    int i = 0;
    for (Vec3 p : kSpots) {
        p.x += j.Range(-0.6f, 0.6f);
        p.z += j.Range(-0.5f, 0.5f);
        place(Group(root, "Prop_" + std::to_string(i), p, j.Range(0, 360)), i, j);
        ++i;
    }
}

// ---- the props

void Tree(SceneObject& g, Jitter& j, int trunk, int leaf, float scale) {
    const float h = scale * j.Range(1.3f, 1.8f);
    Shape(g, "Trunk", MeshShape::Cylinder, {0.3f * scale, h, 0.3f * scale}, {0, h / 2, 0}, Hex(trunk));
    Shape(g, "Crown", MeshShape::Sphere, Vec3(1.7f * scale), {0, h + 0.6f * scale, 0}, Hex(leaf));
    // Scaling the colour also scales its alpha, so the added 0.1 brings 0.9 back to 1. The second
    // crown is then darker but still opaque.
    Shape(g, "Crown2", MeshShape::Sphere, Vec3(1.1f * scale), {0.55f * scale, h + 0.2f * scale, 0.2f},
          Hex(leaf) * 0.9f + Vec4(0, 0, 0, 0.1f));
}

void Pine(SceneObject& g, Jitter& j, int leaf, bool snow) {
    const float s = j.Range(0.9f, 1.3f);
    Shape(g, "Trunk", MeshShape::Cylinder, {0.25f * s, 0.6f * s, 0.25f * s}, {0, 0.3f * s, 0}, Hex(0x5B3A22));
    // Before scaling, the tiers are 1.8, 1.35 and 0.9 wide with centres at 0.9, 1.55 and 2.2. They
    // rise by 0.65 but are 1.1 tall, so each overlaps the one below by 0.45 and no gap shows.
    for (int k = 0; k < 3; ++k) {
        const float d = (1.8f - 0.45f * k) * s;
        Shape(g, "Tier_" + std::to_string(k), MeshShape::Cone, {d, 1.1f * s, d},
              {0, (0.9f + 0.65f * k) * s, 0}, Hex(leaf));
    }
    if (snow)
        Shape(g, "Snow", MeshShape::Cone, {0.55f * s, 0.4f * s, 0.55f * s}, {0, 2.45f * s, 0}, Hex(0xF4F8FC));
}

void Rock(SceneObject& g, Jitter& j, int color, float scale) {
    const float s = scale * j.Range(0.7f, 1.2f);
    // The centre sits at 0.25 * s while half the height is 0.4 * s, so the rock is partly sunk and
    // its tilt does not lift it off the ground.
    Shape(g, "Rock", MeshShape::Sphere, {1.3f * s, 0.8f * s, 1.0f * s}, {0, 0.25f * s, 0}, Hex(color),
          {j.Range(-10, 10), 0, j.Range(-10, 10)});
    Shape(g, "Pebble", MeshShape::Sphere, {0.5f * s, 0.35f * s, 0.45f * s}, {0.75f * s, 0.1f, 0.3f * s},
          Hex(color) * 0.85f + Vec4(0, 0, 0, 0.15f));
}

// The arms hang at fractions of the stem's height and so keep their proportions as it varies. The
// join pieces are turned 90 degrees about z to lie flat: for h = 2 the left one is at 0.84, within
// the arm's span of 0.7 to 1.5.
void Cactus(SceneObject& g, Jitter& j) {
    const Vec4 green = Hex(0x4E9A3F);
    const float h = j.Range(1.6f, 2.4f);
    Shape(g, "Stem", MeshShape::Capsule, {0.5f, h, 0.5f}, {0, h / 2, 0}, green);
    Shape(g, "ArmL", MeshShape::Capsule, {0.3f, 0.8f, 0.3f}, {-0.45f, h * 0.55f, 0}, green);
    Shape(g, "ArmLJoin", MeshShape::Capsule, {0.26f, 0.5f, 0.26f}, {-0.28f, h * 0.42f, 0}, green, {0, 0, 90});
    Shape(g, "ArmR", MeshShape::Capsule, {0.28f, 0.6f, 0.28f}, {0.42f, h * 0.7f, 0}, green);
    Shape(g, "ArmRJoin", MeshShape::Capsule, {0.24f, 0.45f, 0.24f}, {0.26f, h * 0.6f, 0}, green, {0, 0, 90});
    Shape(g, "Flower", MeshShape::Sphere, Vec3(0.2f), {0, h + 0.02f, 0}, Hex(0xFF6FB0));
}

void Mesa(SceneObject& g, Jitter& j) {
    const float h = j.Range(1.2f, 2.4f);
    Shape(g, "Mesa", MeshShape::Box, {j.Range(1.6f, 2.6f), h, j.Range(1.2f, 2.0f)}, {0, h / 2, 0},
          Hex(0xC8763E));
    // The cap never overhangs sideways: it reaches 0.2 + 0.6 = 0.8 from the centre, which is half
    // of the narrowest mesa.
    Shape(g, "Cap", MeshShape::Box, {1.2f, 0.3f, 1.0f}, {0.2f, h + 0.15f, 0}, Hex(0xA85E30));
}

void IceSpike(SceneObject& g, Jitter& j) {
    for (int k = 0; k < 3; ++k) {
        // Height and width are drawn afresh for each spike, and the centre is lowered by 0.05 to
        // sink the base a little, as the spikes also lean by up to 12 degrees.
        const float h = j.Range(1.2f, 2.8f), d = j.Range(0.5f, 0.9f);
        Shape(g, "Spike_" + std::to_string(k), MeshShape::Cone, {d, h, d},
              {j.Range(-0.6f, 0.6f), h / 2 - 0.05f, j.Range(-0.5f, 0.5f)}, Hex(k == 1 ? 0x7FC4EA : 0xA8DDF5),
              {j.Range(-12, 12), 0, j.Range(-12, 12)});
    }
}

void SnowMound(SceneObject& g, Jitter& j) {
    const float s = j.Range(0.9f, 1.5f);
    Shape(g, "Mound", MeshShape::Sphere, {2.0f * s, 0.8f * s, 1.6f * s}, {0, 0.1f, 0}, Hex(0xF4F8FC));
}

// Each layer ends higher than the one around it, at 0.1, 0.13 and 0.15, so the discs do not share
// a surface. The rim shows as a border 0.25 wide.
void LavaPool(SceneObject& g, Jitter& j) {
    const float d = j.Range(1.8f, 2.8f);
    Shape(g, "Rim", MeshShape::Cylinder, {d + 0.5f, 0.1f, d + 0.5f}, {0, 0.05f, 0}, Hex(0x221A1A));
    Shape(g, "Lava", MeshShape::Cylinder, {d, 0.06f, d}, {0, 0.1f, 0}, Hex(0xFF6A1A));
    Shape(g, "Glow", MeshShape::Cylinder, {d * 0.5f, 0.06f, d * 0.5f}, {0.2f, 0.12f, -0.1f}, Hex(0xFFC247));
}

void Crystal(SceneObject& g, Jitter& j) {
    Shape(g, "Base", MeshShape::Sphere, {1.2f, 0.6f, 1.0f}, {0, 0.15f, 0}, Hex(0x2A2222));
    // The shards lean by up to 20 degrees and spring from around the middle, where the base sphere
    // covers most of their feet.
    for (int k = 0; k < 3; ++k) {
        const float h = j.Range(0.9f, 1.8f);
        Shape(g, "Shard_" + std::to_string(k), MeshShape::Cone, {0.4f, h, 0.4f},
              {j.Range(-0.4f, 0.4f), h / 2, j.Range(-0.3f, 0.3f)}, Hex(0xFF3B2E),
              {j.Range(-20, 20), 0, j.Range(-20, 20)});
    }
}

// This is a single backdrop at a fixed place, drawing nothing from a sequence. At height 7.2 the
// cone has narrowed to a radius of 2, so the crater disc of radius 2.75 shows as a band round it.
void Volcano(SceneObject& root) {
    SceneObject& g = Group(root, "Volcano", {0, 0, 22});
    Shape(g, "Cone", MeshShape::Cone, {20, 9, 20}, {0, 4.5f, 0}, Hex(0x3A2C2A));
    Shape(g, "Crater", MeshShape::Cylinder, {5.5f, 0.4f, 5.5f}, {0, 7.2f, 0}, Hex(0xFF5A14));
    Shape(g, "Flow", MeshShape::Box, {0.9f, 0.2f, 9}, {-1.0f, 4.0f, -3.5f}, Hex(0xFF6A1A), {-38, 8, 0});
}

void JungleTree(SceneObject& g, Jitter& j) {
    const float h = j.Range(2.6f, 3.6f);
    Shape(g, "Trunk", MeshShape::Cylinder, {0.45f, h, 0.45f}, {0, h / 2, 0}, Hex(0x6B4A2B));
    Shape(g, "Canopy", MeshShape::Sphere, {2.8f, 1.4f, 2.6f}, {0, h + 0.4f, 0}, Hex(0x1F6B2E));
    Shape(g, "Canopy2", MeshShape::Sphere, {1.8f, 1.0f, 1.8f}, {0.9f, h - 0.1f, 0.4f}, Hex(0x2C8A3A));
    Shape(g, "Fern", MeshShape::Sphere, {1.6f, 0.5f, 1.4f}, {-0.6f, 0.2f, -0.3f}, Hex(0x3DA34A));
}

void Totem(SceneObject& g, Jitter& j) {
    // Next() stays below 1, so the product truncates to 0 or 1 and the totem has two or three
    // blocks.
    const int blocks = 2 + static_cast<int>(j.Next() * 2);
    for (int k = 0; k < blocks; ++k)
        Shape(g, "Block_" + std::to_string(k), MeshShape::Box, {0.9f, 0.8f, 0.9f}, {0, 0.4f + 0.8f * k, 0},
              Hex(k % 2 ? 0x8A8F72 : 0x6E7A58));
    // The eyes belong to the top block: with three blocks it spans 1.6 to 2.4 and they sit at 2.1.
    // Their centre lies just beyond the block's face at z = -0.45, so they stand out from it.
    Shape(g, "Eyes", MeshShape::Box, {0.7f, 0.15f, 0.1f}, {0, 0.8f * blocks - 0.3f, -0.46f}, Hex(0xE8C547));
    Shape(g, "Moss", MeshShape::Sphere, {1.2f, 0.35f, 1.2f}, {0, 0.8f * blocks + 0.05f, 0}, Hex(0x3DA34A));
}

void Tower(SceneObject& g, Jitter& j, int roof) {
    const float h = j.Range(3.0f, 4.2f);
    Shape(g, "Tower", MeshShape::Cylinder, {1.6f, h, 1.6f}, {0, h / 2, 0}, Hex(0x8D8F98));
    Shape(g, "Top", MeshShape::Cylinder, {1.9f, 0.35f, 1.9f}, {0, h + 0.17f, 0}, Hex(0x777A84));
    // The roof is 1.6 tall, so a centre at h + 1.15 puts its base at h + 0.35, level with the top
    // of the rim below.
    Shape(g, "Roof", MeshShape::Cone, {2.1f, 1.6f, 2.1f}, {0, h + 1.15f, 0}, Hex(roof));
    Shape(g, "Window", MeshShape::Box, {0.3f, 0.5f, 0.1f}, {0, h * 0.65f, -0.8f}, Hex(0xFFC247));
}

void Wall(SceneObject& g, float length) {
    const Vec4 stone = Hex(0x9A9BA3);
    Shape(g, "Wall", MeshShape::Box, {length, 1.6f, 0.7f}, {0, 0.8f, 0}, stone);
    // The division is truncated and every second position is skipped to leave the gaps. A wall of
    // 18 gives 22 positions and thus 11 merlons, with even numbers in their names.
    const int teeth = static_cast<int>(length / 0.8f);
    for (int k = 0; k < teeth; k += 2)
        Shape(g, "Merlon_" + std::to_string(k), MeshShape::Box, {0.45f, 0.4f, 0.7f},
              {-length / 2 + 0.4f + 0.8f * k, 1.8f, 0}, stone);
}

void Banner(SceneObject& g, int color) {
    Shape(g, "Pole", MeshShape::Cylinder, {0.12f, 2.6f, 0.12f}, {0, 1.3f, 0}, Hex(0x4A3A2A));
    Shape(g, "Flag", MeshShape::Box, {0.8f, 1.1f, 0.05f}, {0.45f, 2.0f, 0}, Hex(color));
}

void Torch(SceneObject& g) {
    Shape(g, "Post", MeshShape::Cylinder, {0.16f, 1.1f, 0.16f}, {0, 0.55f, 0}, Hex(0x4A3A2A));
    Shape(g, "Bowl", MeshShape::Cylinder, {0.36f, 0.16f, 0.36f}, {0, 1.15f, 0}, Hex(0x333338));
    Shape(g, "Flame", MeshShape::Cone, {0.32f, 0.5f, 0.32f}, {0, 1.45f, 0}, Hex(0xFFB23A));
}

// Four markers at the stage's corners.
template <class Fn> void Corners(SceneObject& root, Fn&& make) {
    // This gives 6.0, just outside the kerb, whose outer face is at 5.72.
    const float c = kStageEdge + 0.5f;
    int i = 0;
    for (Vec3 p : {Vec3(-c, 0, -c), Vec3(c, 0, -c), Vec3(-c, 0, c), Vec3(c, 0, c)})
        make(Group(root, "Corner_" + std::to_string(i++), p));
}

// ---- the six environments

void Meadow(SceneObject& root) {
    Base(root, 0,
         {0x62B04A, 0xD9B87C, 0x8A5A34, 0xB98E52, 0x8CC8F0, Vec3(-0.45f, 0.85f, -0.35f),
          Vec3(0.52f, 0.5f, 0.44f), Vec3(0.58f, 0.6f, 0.62f), Vec3(0.42f, 0.4f, 0.36f)});
    Scatter(root, 11u, [](SceneObject& g, int i, Jitter& j) {
        // The remainder of the spot index picks the prop, so the kinds alternate over the 19
        // spots: here 6 rocks and 13 trees. Neighbouring trees may also differ in leaf colour
        // through i % 2.
        if (i % 3 == 2) {
            Rock(g, j, 0x9AA0A6, 0.9f);
            Shape(g, "Flowers", MeshShape::Sphere, Vec3(0.25f), {-0.7f, 0.1f, 0.3f}, Hex(0xFFE14D));
        } else {
            Tree(g, j, 0x7A4E2A, i % 2 ? 0x3E9B3A : 0x56B53E, j.Range(0.9f, 1.2f));
        }
    });
    Corners(root, [](SceneObject& g) {
        Shape(g, "Post", MeshShape::Box, {0.3f, 0.9f, 0.3f}, {0, 0.45f, 0}, Hex(0x8A5A34));
        Shape(g, "Bush", MeshShape::Sphere, {0.8f, 0.6f, 0.8f}, {0.4f, 0.25f, 0.3f}, Hex(0x4CA63C));
    });
}

void Dunes(SceneObject& root) {
    Base(root, 1,
         {0xE8C67E, 0xC98A4E, 0x9C5E2E, 0xA86A36, 0xF4D9A0, Vec3(-0.3f, 0.9f, -0.2f),
          Vec3(0.6f, 0.52f, 0.36f), Vec3(0.62f, 0.56f, 0.48f), Vec3(0.48f, 0.4f, 0.3f)});
    Scatter(root, 23u, [](SceneObject& g, int i, Jitter& j) {
        // The dune has a fixed size and draws no numbers; only its spot and yaw set one apart from
        // another.
        if (i % 3 == 0)
            Mesa(g, j);
        else if (i % 3 == 1)
            Cactus(g, j);
        else
            Shape(g, "Dune", MeshShape::Sphere, {3.0f, 0.9f, 2.0f}, {0, 0.05f, 0}, Hex(0xDDB46A));
    });
    Corners(root, [](SceneObject& g) {
        Shape(g, "Pillar", MeshShape::Box, {0.45f, 1.2f, 0.45f}, {0, 0.6f, 0}, Hex(0xC98E4E));
        Shape(g, "PillarCap", MeshShape::Box, {0.6f, 0.15f, 0.6f}, {0, 1.27f, 0}, Hex(0xA86A36));
    });
}

void Glacier(SceneObject& root) {
    Base(root, 2,
         {0xE6F0F7, 0x9ED2EE, 0x5E9CC8, 0xD8EEFA, 0xB9D6EA, Vec3(0.35f, 0.8f, -0.45f),
          Vec3(0.4f, 0.45f, 0.52f), Vec3(0.6f, 0.66f, 0.74f), Vec3(0.42f, 0.46f, 0.52f)});
    Scatter(root, 37u, [](SceneObject& g, int i, Jitter& j) {
        if (i % 3 == 0)
            Pine(g, j, 0x2F6A4A, true);
        else if (i % 3 == 1)
            IceSpike(g, j);
        else
            SnowMound(g, j);
    });
    Corners(root, [](SceneObject& g) {
        Shape(g, "Ice", MeshShape::Box, {0.6f, 0.7f, 0.6f}, {0, 0.35f, 0}, Hex(0x8ECBEA), {0, 30, 0});
    });
}

void Volcanic(SceneObject& root) {
    Base(root, 3,
         {0x3C3230, 0x6E5C54, 0x241C1C, 0xFF6A1A, 0x6A2C22, Vec3(0.2f, 0.75f, 0.6f),
          Vec3(0.56f, 0.42f, 0.32f), Vec3(0.56f, 0.5f, 0.5f), Vec3(0.44f, 0.36f, 0.34f)});
    Volcano(root);
    Scatter(root, 41u, [](SceneObject& g, int i, Jitter& j) {
        if (i % 3 == 0)
            LavaPool(g, j);
        else if (i % 3 == 1)
            Crystal(g, j);
        else
            Rock(g, j, 0x2C2424, 1.3f);
    });
    Corners(root, [](SceneObject& g) { Torch(g); });
}

void Jungle(SceneObject& root) {
    Base(root, 4,
         {0x2A6E34, 0xA39F72, 0x5A6A40, 0x3DA34A, 0x8FC9A6, Vec3(-0.55f, 0.8f, 0.1f),
          Vec3(0.42f, 0.5f, 0.34f), Vec3(0.5f, 0.62f, 0.5f), Vec3(0.34f, 0.42f, 0.32f)});
    Scatter(root, 53u, [](SceneObject& g, int i, Jitter& j) {
        // Only spots 3, 7, 11 and 15 get a totem; the other 15 get trees.
        if (i % 4 == 3)
            Totem(g, j);
        else
            JungleTree(g, j);
    });
    Corners(root, [](SceneObject& g) {
        Shape(g, "Fern", MeshShape::Sphere, {1.0f, 0.45f, 1.0f}, {0, 0.15f, 0}, Hex(0x3DA34A));
        Shape(g, "Leaf", MeshShape::Sphere, {0.6f, 0.6f, 0.6f}, {0.3f, 0.35f, 0.2f}, Hex(0x2C8A3A));
    });
}

void Castle(SceneObject& root) {
    Base(root, 5,
         {0x74767E, 0xB0ADA4, 0x55575F, 0xC9A227, 0x6E6A9E, Vec3(-0.3f, 0.8f, 0.45f),
          Vec3(0.44f, 0.44f, 0.52f), Vec3(0.58f, 0.56f, 0.66f), Vec3(0.4f, 0.38f, 0.42f)});
    // A royal carpet down the middle, the castle wall behind with its towers.
    Shape(root, "Carpet", MeshShape::Box, {1.6f, 0.012f, 2 * kStageEdge}, {0, 0.032f, 0}, Hex(0x5B3C8C));
    // Walls run along their local x axis, so the side walls are turned by 90 degrees to run along
    // z, from -5 to 13.
    Wall(Group(root, "WallBack", {0, 0, 13.5f}), 22.0f);
    Wall(Group(root, "WallLeft", {-12.5f, 0, 4.0f}, 90), 18.0f);
    Wall(Group(root, "WallRight", {12.5f, 0, 4.0f}, 90), 18.0f);
    // Only the towers use this sequence, and they share it by reference so that each gets its own
    // height. The castle's other pieces stand at fixed places, without Scatter.
    Jitter j{61u};
    const Vec3 towers[] = {{-9.0f, 0, 12.0f}, {9.0f, 0, 12.0f}, {-3.5f, 0, 14.0f}, {3.5f, 0, 14.0f}};
    for (int i = 0; i < 4; ++i)
        Tower(Group(root, "Tower_" + std::to_string(i), towers[i]), j, i % 2 ? 0x3A5FB8 : 0xB8322E);
    const Vec3 banners[] = {{-9.2f, 0, 6.4f}, {9.2f, 0, 6.4f},   {-8.8f, 0, -2.0f},
                            {8.8f, 0, -2.0f}, {-9.0f, 0, -5.2f}, {9.0f, 0, -5.2f}};
    for (int i = 0; i < 6; ++i)
        Banner(Group(root, "Banner_" + std::to_string(i), banners[i]), i % 2 ? 0x3A5FB8 : 0xB8322E);
    Corners(root, [](SceneObject& g) { Torch(g); });
}

void Register() {
    using Builder = void (*)(SceneObject&);
    // The position in this list is the environment's number and must match the one each builder
    // passes to Base(). The array takes its size from kMapEnviCount: raising that count without
    // adding a builder would leave a null pointer to be registered.
    const Builder builders[kMapEnviCount] = {Meadow, Dunes, Glacier, Volcanic, Jungle, Castle};
    for (int i = 0; i < kMapEnviCount; ++i)
        engine::Templates::Register(MapEnviManager::TemplatePath(i), builders[i]);
}

// Each call creates new holder objects in the given scene, without looking for existing ones.
void FillArtHolders(engine::Scene& scene) {
    auto* materials = scene.CreateObject("MaterialManager")->AddComponent<MaterialManager>();
    materials->enemyMat = UnitMaterials::kEnemy;
    // The list is indexed by the UnitClass value, with model 0 standing for each class. front()
    // below needs at least one class, as it has no defined result on an empty list.
    for (int c = 0; c < kUnitClassCount; ++c)
        materials->playerAppearanceMat.push_back(UnitMaterials::ForModel(static_cast<UnitClass>(c), 0));
    materials->playerDefautMat = materials->playerAppearanceMat.front();
    for (int m = 0; m < UnitMaterials::kModelsPerClass; ++m)
        materials->playerSkinColour.push_back(UnitMaterials::ForModel(UnitClass::BOY, m));
    auto* sprites = scene.CreateObject("SpriteManager")->AddComponent<SpriteManager>();
    // The names count from 1 while the list counts from 0, so the picture for a die value v is at
    // index v - 1.
    for (int v = 1; v <= 6; ++v)
        sprites->img_DiceValue.push_back("img_DiceValue" + std::to_string(v));
    scene.CreateObject("GOManager")->AddComponent<GOManager>();
}

} // namespace

// May be called repeatedly, and Build() calls it itself. Checking the first path is enough because
// Register() enters all the paths in one go.
void EnsureRegistered() {
    if (engine::Templates::IsRegistered(MapEnviManager::TemplatePath(0))) return;
    Register();
}

void Build(engine::Scene& scene) {
    EnsureRegistered();
    FillArtHolders(scene);
    SceneObject* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = kFieldOfView;
    auto* controller = scene.CreateObject("CameraController")->AddComponent<CameraController>();
    // The controller is given its camera object before it is asked to take a pose.
    controller->tf = camObj;
    controller->TakeCombatPose(0);
    scene.CreateObject("MapEnviManager")->AddComponent<MapEnviManager>();
}

} // namespace Environments
