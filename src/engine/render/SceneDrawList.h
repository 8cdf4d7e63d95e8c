#pragma once
// What one frame of a scene draws, gathered from its components without touching the GPU: instanced
// batches of primitives (units posed from their animators, dice with pips, floors with a checker),
// soft shadows under units, and particles as camera-facing billboards.
//
// Shapes follow MeshRenderer: the shape's centre is the object's position plus `offset`; boxes span
// `size`; spheres span `size` (an ellipsoid when the axes differ); capsules and cylinders have diameter
// size.x and height size.y; planes span size.x by size.z; a unit body is size.y tall and size.x wide,
// standing centred on the shape's centre (an offset of (0, height / 2, 0) puts its feet on the object); a die
// has edge size.x with faces 1 up (+y), 6 down, 2 forwards (+z), 5 back, 3 right (+x), 4 left. Other shapes
// under the same animator as a unit body (a cap, a held weapon) move with the body part they sit at.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UnitPose.h"

namespace engine {

class Animator;
class Scene;
class MeshRenderer;

enum class MeshId : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Disc, Cone };

struct MeshKey {
    MeshId id = MeshId::Box;
    int variant = 0;          // capsules: height over diameter, in quarters
    uint8_t detail = 1;       // 0: coarse, for small parts (limbs, eyes)
    bool mirrored = false;    // negative determinant: the winding flips
    bool transparent = false; // drawn after the opaque batches, blended
    auto operator<=>(const MeshKey&) const = default;
};

struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    float pattern = 0; // 1: world-space checker (floors)
};

// The sun and the ambient light of the scene (its Light, or these defaults).
struct LightSetup {
    Vec3 towardsSun = Vec3(-0.45f, 0.85f, -0.35f);
    Vec3 sunColor{0.48f};
    Vec3 skyAmbient{0.58f};
    Vec3 groundAmbient{0.40f};
};

struct BillboardInstance {
    Vec3 position{0.0f};
    float size = 0.1f;
    Vec4 color{1.0f};
};

class SceneDrawList {
public:
    static int CapsuleVariant(float heightOverDiameter);
    static float CapsuleHeight(int variant) { return static_cast<float>(variant) * 0.25f; }

    void Clear();
    // Everything drawable in the scene's active objects.
    void Collect(const Scene& scene);

    void Add(MeshId id, const Mat4& model, const Vec4& color, float pattern = 0, uint8_t detail = 1);
    void AddCapsule(float heightOverDiameter, const Mat4& model, const Vec4& color, uint8_t detail = 1);
    // The posed body frame of a unit body renderer: feet at the origin, one unit tall.
    struct BodyFrame {
        Mat4 body{1.0f};
        Mat4 inverse{1.0f};
        UnitPoseAngles angles;
        UnitJoints joints;
        bool enemy = false;
    };
    static BodyFrame FrameOf(const MeshRenderer& r, const Mat4& shapeToWorld);
    void AddUnitBody(const BodyFrame& frame, const Vec4& color, float height, float width);
    void AddDie(const Mat4& shapeToWorld, float edge, const Vec4& color);
    void AddShadow(const Vec3& feet, float radius);

    const std::map<MeshKey, std::vector<MeshInstance>>& Batches() const { return batches_; }
    const std::vector<BillboardInstance>& Billboards() const { return billboards_; }
    const LightSetup& Lighting() const { return light_; }
    size_t InstanceCount() const;
    int UnitCount() const { return units_; }

private:
    struct Ground {
        Vec2 min, max; // xz
        float top;
    };
    void CollectGrounds(const std::vector<MeshRenderer*>& renderers);
    float GroundBelow(const Vec3& p) const;
    void Push(MeshKey key, const Mat4& model, const Vec4& color, float pattern);

    std::map<MeshKey, std::vector<MeshInstance>> batches_;
    std::vector<BillboardInstance> billboards_;
    LightSetup light_;
    std::vector<Ground> grounds_;
    std::map<const Animator*, BodyFrame> bodies_;
    int units_ = 0;
};

} // namespace engine
