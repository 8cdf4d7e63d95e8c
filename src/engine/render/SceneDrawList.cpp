/*
 * Turns a scene's active renderers, light and particles into draw data for one frame. Collect
 * clears the old lists, takes the light, then gathers grounds, unit bodies, other shapes and
 * particles in that order: shadows need the grounds, and shapes carried by a unit need its body
 * frame. The Add functions build model matrices and end in Push, which completes the batch key and
 * files the instance. Particles bypass the batches and become billboards.
 */
#include "engine/render/SceneDrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/UnitPose.h"

namespace engine {

namespace {

Mat4 Scale(const Vec3& s) {
    return glm::scale(Mat4(1.0f), s);
}
Mat4 Move(const Vec3& v) {
    return glm::translate(Mat4(1.0f), v);
}

// Lowers the letters of s but not those of word, so word must be given in lower case.
bool ContainsNoCase(const std::string& s, std::string_view word) {
    auto it = std::search(s.begin(), s.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != s.end();
}

// Enemies are told by their material or their tag.
bool HasEnemyLook(const MeshRenderer& r) {
    for (const std::string& m : r.materials)
        if (ContainsNoCase(m, "enemy")) return true;
    // The walk starts at the renderer's own object and goes up, so a tag on a unit's root marks
    // its child renderers too.
    for (const SceneObject* o = &r.Owner(); o; o = o->Parent())
        if (ContainsNoCase(o->Tag(), "enemy")) return true;
    return false;
}

// Pip positions of a face value on a face of side 1, in the face's (u, v).
std::vector<Vec2> Pips(int value) {
    const float a = 0.27f;
    switch (value) {
    case 1:
        return {{0, 0}};
    case 2:
        return {{-a, -a}, {a, a}};
    case 3:
        return {{-a, -a}, {0, 0}, {a, a}};
    case 4:
        return {{-a, -a}, {a, a}, {-a, a}, {a, -a}};
    case 5:
        return {{-a, -a}, {a, a}, {-a, a}, {a, -a}, {0, 0}};
    default:
        return {{-a, -a}, {a, a}, {-a, a}, {a, -a}, {-a, 0}, {a, 0}};
    }
}

} // namespace

int SceneDrawList::CapsuleVariant(float h) {
    // Rounding to quarters lets similar capsules share a mesh: 1.9 gives 7.6, so variant 8 and
    // height 2. The lower limit 4 is height 1, the least that MeshData::Capsule builds; 64 is
    // height 16.
    return std::clamp(static_cast<int>(std::lround(h * 4.0f)), 4, 64);
}

// Keeps the keys and their storage for the next frame, so Batches can hold empty lists. The light
// and bodies_ are reset in Collect.
void SceneDrawList::Clear() {
    for (auto& [key, list] : batches_)
        list.clear();
    billboards_.clear();
    grounds_.clear();
    units_ = 0;
}

size_t SceneDrawList::InstanceCount() const {
    size_t n = 0;
    for (auto& [key, list] : batches_)
        n += list.size();
    return n;
}

void SceneDrawList::Push(MeshKey key, const Mat4& model, const Vec4& color, float pattern) {
    // Both flags are worked out here and overwrite what the caller set. A scale of (-1, 1, 1) has
    // determinant -1 and goes to a mirrored batch.
    key.mirrored = glm::determinant(Mat4(model)) < 0.0f;
    key.transparent = color.a < 0.995f;
    if (color.a <= 0.002f) return;
    batches_[key].push_back({model, color, pattern});
}

void SceneDrawList::Add(MeshId id, const Mat4& model, const Vec4& color, float pattern, uint8_t detail) {
    MeshKey key{id, 0};
    key.detail = detail;
    Push(key, model, color, pattern);
}

// The model is not stretched to undo the rounding of the ratio: 1.8 is drawn with the mesh of
// height 1.75.
void SceneDrawList::AddCapsule(float h, const Mat4& model, const Vec4& color, uint8_t detail) {
    MeshKey key{MeshId::Capsule, CapsuleVariant(h)};
    key.detail = detail;
    Push(key, model, color, 0);
}

void SceneDrawList::AddShadow(const Vec3& feet, float radius) {
    float ground = GroundBelow(feet);
    float height = std::max(0.0f, feet.y - ground);
    // The shadow shrinks and fades as the unit leaves the ground.
    float fade = 1.0f / (1.0f + height * 0.8f);
    // The lift of 0.015 keeps the disc out of the ground's own plane, where their depths would
    // clash.
    Mat4 m = Move(Vec3(feet.x, ground + 0.015f, feet.z)) * Scale(Vec3(radius * 2.0f * (0.6f + 0.4f * fade)));
    MeshKey key{MeshId::Disc, 0};
    key.detail = 0;
    Push(key, m, Vec4(0.0f, 0.0f, 0.0f, 0.32f * fade), 0);
}

SceneDrawList::BodyFrame SceneDrawList::FrameOf(const MeshRenderer& r, const Mat4& shapeToWorld) {
    BodyFrame f;
    // The lower limit keeps zero out of the division and the matrix inverse below.
    const float height = std::max(r.size.y, 0.01f);
    // A size.x of 0.9 with a size.y of 2 gives 0.9 / 0.9 = 1, the normal build. Collect repeats
    // this formula for the shadow, so the two must stay in step.
    const float width = std::clamp(r.size.x / (0.45f * height), 0.6f, 1.8f);
    if (const Animator* a = r.Owner().GetComponentInParent<Animator>()) {
        if (a->Controller()) f.angles = UnitPose::Angles(a->CurrentStateName(), a->NormalizedTime());
    }
    f.enemy = HasEnemyLook(r);
    // Moves the origin from the shape's centre down to the feet, then scales the one-unit pose to
    // the real height.
    f.body =
        shapeToWorld * Move(Vec3(0, -height * 0.5f, 0)) * Scale(Vec3(height * width, height, height * width));
    f.inverse = glm::inverse(f.body);
    f.joints = UnitPose::Joints(f.angles);
    return f;
}

// The parts take their scale from f.body; height and width size the shadow alone and should match
// the values the frame was built with.
void SceneDrawList::AddUnitBody(const BodyFrame& f, const Vec4& color, float height, float width) {
    ++units_;
    for (const BodyPart& part : UnitPose::Build(f.angles, f.enemy)) {
        Vec4 c = UnitPose::PartColor(part.kind, color, f.enemy, f.angles.darken);
        Mat4 m = f.body * part.local;
        const uint8_t detail = part.coarse ? 0 : 1;
        if (part.capsuleHeight > 0) {
            AddCapsule(part.capsuleHeight, m, c, detail);
        } else {
            Add(MeshId::Sphere, m, c, 0, detail);
        }
    }
    Vec3 feet = Vec3(f.body * f.joints.root * Vec4(0, 0, 0, 1));
    AddShadow(feet, 0.28f * height * width);
}

void SceneDrawList::AddDie(const Mat4& shapeToWorld, float edge, const Vec4& color) {
    Mat4 cube = shapeToWorld * Scale(Vec3(edge));
    Add(MeshId::Box, cube, color);
    struct Face {
        int value;
        Vec3 normal, u, v;
    };
    // Opposite faces add up to 7. The vectors are in the unit cube's space, and `cube` brings in
    // the edge length.
    static const Face faces[] = {
        {1, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {6, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {2, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {5, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {3, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {4, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    const Vec4 pip(0.12f, 0.12f, 0.14f, 1.0f);
    for (const Face& f : faces) {
        Vec4 c = f.value == 1 ? Vec4(0.85f, 0.1f, 0.1f, 1.0f) : pip;
        float size = f.value == 1 ? 0.26f : 0.17f;
        for (Vec2 p : Pips(f.value)) {
            // On the face itself: half the flattened pip stands out, the other half is sunk in.
            Vec3 at = f.normal * 0.5f + f.u * p.x + f.v * p.y;
            // A flattened sphere sunk into the face.
            Vec3 s = Vec3(size) - glm::abs(f.normal) * (size * 0.7f);
            Add(MeshId::Sphere, cube * Move(at) * Scale(s), c, 0, 0);
        }
    }
}

void SceneDrawList::CollectGrounds(const std::vector<MeshRenderer*>& renderers) {
    for (const MeshRenderer* r : renderers) {
        if (r->shape != MeshShape::Plane && r->shape != MeshShape::Box) continue;
        Mat4 m = r->Owner().transform().LocalToWorldMatrix() * Move(r->offset);
        Vec3 half = r->shape == MeshShape::Plane ? Vec3(r->size.x, 0, r->size.z) * 0.5f : r->size * 0.5f;
        Vec3 lo(1e30f), hi(-1e30f);
        // The bits of i choose the signs, so 5 is +x, -y, +z. Transforming the corners gives a
        // rotated object its world bounds; a tilted one counts as level at its highest corner.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
            Vec3 w = Vec3(m * Vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        // Only wide, flat-topped things count as ground.
        if (hi.x - lo.x < 2.0f || hi.z - lo.z < 2.0f) continue;
        grounds_.push_back({{lo.x, lo.z}, {hi.x, hi.z}, hi.y});
    }
}

float SceneDrawList::GroundBelow(const Vec3& p) const {
    float best = -1e30f;
    for (const Ground& g : grounds_) {
        if (p.x < g.min.x || p.x > g.max.x || p.z < g.min.y || p.z > g.max.y) continue;
        // The allowance of 0.25 keeps a ground the feet have sunk into a little: at y = 1 a top of
        // 1.2 counts and one of 1.3 does not.
        if (g.top <= p.y + 0.25f) best = std::max(best, g.top);
    }
    // With no ground found the point's own height comes back, so AddShadow sees height 0 and draws
    // a full shadow at the feet.
    return best > -1e29f ? best : p.y;
}

void SceneDrawList::Collect(const Scene& scene) {
    Clear();
    // The defaults stay unless an enabled light is found; the first one wins.
    light_ = LightSetup{};
    for (const Light* l : scene.FindAll<Light>(false)) {
        if (!l->IsActiveAndEnabled()) continue;
        light_ = {l->towardsSun, l->sunColor, l->skyAmbient, l->groundAmbient};
        break;
    }
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : scene.FindAll<MeshRenderer>(false))
        if (r->IsActiveAndEnabled()) renderers.push_back(r);
    CollectGrounds(renderers);

    // Unit bodies first, so what their units carry can follow their poses.
    bodies_.clear();
    for (const MeshRenderer* r : renderers) {
        if (r->shape != MeshShape::UnitBody) continue;
        const Mat4 shape = r->Owner().transform().LocalToWorldMatrix() * Move(r->offset);
        BodyFrame f = FrameOf(*r, shape);
        const float height = std::max(r->size.y, 0.01f);
        AddUnitBody(f, r->EffectiveColor(), height, std::clamp(r->size.x / (0.45f * height), 0.6f, 1.8f));
        // emplace keeps the first body if two share an animator.
        if (const Animator* a = r->Owner().GetComponentInParent<Animator>()) bodies_.emplace(a, f);
    }

    for (const MeshRenderer* r : renderers) {
        if (r->shape == MeshShape::UnitBody) continue;
        Mat4 shape = r->Owner().transform().LocalToWorldMatrix() * Move(r->offset);
        if (!bodies_.empty()) {
            if (const Animator* a = r->Owner().GetComponentInParent<Animator>()) {
                if (auto it = bodies_.find(a); it != bodies_.end()) {
                    const BodyFrame& f = it->second;
                    // In the body frame, the item's origin picks the joint it sits at, and that
                    // joint's motion goes between frame and item. An identity joint would give
                    // back the item's own matrix.
                    Mat4 local = f.inverse * shape;
                    shape = f.body * UnitPose::JointAt(f.joints, Vec3(local[3])) * local;
                }
            }
        }
        const Vec4 color = r->EffectiveColor();
        const Vec3 s = r->size;
        switch (r->shape) {
        case MeshShape::Box:
            Add(MeshId::Box, shape * Scale(s), color);
            break;
        case MeshShape::Sphere:
            Add(MeshId::Sphere, shape * Scale(s), color);
            break;
        case MeshShape::Capsule:
            // Scaling evenly by the diameter keeps the caps round, while the length comes from the
            // mesh: size (0.5, 1) asks for ratio 2.
            AddCapsule(s.y / std::max(s.x, 1e-4f), shape * Scale(Vec3(s.x)), color);
            break;
        case MeshShape::Cylinder:
            Add(MeshId::Cylinder, shape * Scale(Vec3(s.x, s.y, s.x)), color);
            break;
        case MeshShape::Cone:
            Add(MeshId::Cone, shape * Scale(Vec3(s.x, s.y, s.x)), color);
            break;
        case MeshShape::Plane:
            Add(MeshId::Plane, shape * Scale(Vec3(s.x, 1.0f, s.z)), color, 1.0f);
            break;
        case MeshShape::Die:
            AddDie(shape, s.x, color);
            break;
        case MeshShape::UnitBody:
            break;
        }
    }

    for (const ParticleSystem* ps : scene.FindAll<ParticleSystem>(false)) {
        if (!ps->IsActiveAndEnabled()) continue;
        for (const Particle& p : ps->Particles()) {
            // A lifetime of zero counts as fully aged, which makes fade 0 and drops the particle
            // below.
            float life = p.lifetime > 0 ? math::Clamp01(p.age / p.lifetime) : 1.0f;
            // Full strength until 0.6 of the life, then a straight fall to nothing: at 0.8 fade is
            // 0.5.
            float fade = 1.0f - std::clamp((life - 0.6f) / 0.4f, 0.0f, 1.0f);
            Vec4 c = p.color + (p.endColor - p.color) * life;
            c.a *= fade;
            if (c.a <= 0.01f) continue;
            billboards_.push_back({p.position, p.size + (p.endSize - p.size) * life, c});
        }
    }
}

} // namespace engine
