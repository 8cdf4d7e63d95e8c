#pragma once
// What a scene object looks like, for the window front end; headless runs only record it.
// Shapes are low-poly primitives; a unit body is a capsule with a head, posed by the object's
// animator (current state and normalised time).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Plane, Cylinder, UnitBody, Die, Cone };

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Box and sphere: the full size on each axis; capsule, cylinder and cone: x = diameter, y = height;
    // plane: x by z; unit body: x wide, y tall, standing centred on the shape's centre; die: edge x.
    Vec3 size{1.0f};
    Vec3 offset{0.0f}; // local offset of the shape's centre
    Vec4 color{1.0f};  // used when no material names a colour
    // Material names, in slot order; a material's colour comes from Materials.
    std::vector<std::string> materials;
    bool flatShaded = true;

    // The colour the renderer uses: the first material's colour if it is defined, else `color`.
    Vec4 EffectiveColor() const;
    void SetMaterials(std::vector<std::string> names) { materials = std::move(names); }
};

// Material names to colours; content defines them, the renderer reads them.
class Materials {
public:
    static void Define(const std::string& name, Vec4 color);
    static bool Find(const std::string& name, Vec4& color);
    static void Clear();
};

} // namespace engine
