#pragma once
// Low-poly primitives as flat-shaded triangle lists: every triangle carries its own face normal, so
// shading is faceted without shader tricks. Winding is counter-clockwise seen from outside in the
// right-handed sense (the cross product of the edges points outwards); the renderer accounts for the
// game's left-handed frame. All shapes are centred on the origin and one unit across.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

class MeshData {
public:
    std::vector<MeshVertex> vertices;

    size_t TriangleCount() const { return vertices.size() / 3; }
    // Shared corners and triangle indices, for drawing: the renderer shades faces flat from the
    // triangles' own slopes, so corners need no per-face normal.
    void Weld(std::vector<Vec3>& positions, std::vector<uint16_t>& indices) const;
    // Appends one triangle with its face normal.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    // Unit cube, -0.5..0.5 on each axis.
    static MeshData Box();
    // Icosphere of diameter 1; subdivisions 0 (20 faces) .. 3.
    static MeshData Sphere(int subdivisions = 1);
    // Diameter 1, total height `height` (>= 1) including both caps, along y.
    static MeshData Capsule(float height, int sides = 10, int capRings = 3);
    // Diameter 1, height 1, along y.
    static MeshData Cylinder(int sides = 12);
    // Base diameter 1 at y = -0.5, apex at y = 0.5.
    static MeshData Cone(int sides = 10);
    // Unit square in the xz plane facing +y.
    static MeshData Plane();
    // Disc of diameter 1 in the xz plane facing +y.
    static MeshData Disc(int sides = 16);
    // Unit square in the xy plane facing -z (towards a camera looking along +z), for billboards.
    static MeshData Quad();
};

} // namespace engine
