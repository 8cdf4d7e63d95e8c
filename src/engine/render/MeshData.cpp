/*
 * Builds the primitives' triangle lists on the CPU. Each shape works out its corners and hands
 * them to AddTriangle, directly or through AddQuad. The normal is derived from the corner order
 * there, so that order decides which way a face looks. Weld turns a finished list into shared
 * positions and indices and leaves the normals out.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace engine {

// A triangle with almost no area has no usable direction, so it gets +y rather than a division by
// a length near zero. It is still appended, which keeps the list at three vertices per triangle.
void MeshData::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
}

// Splits along the a-c diagonal, so the corners must run round the outline in order.
void MeshData::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshData::Weld(std::vector<Vec3>& positions, std::vector<uint16_t>& indices) const {
    positions.clear();
    indices.clear();
    std::map<std::tuple<int, int, int>, uint16_t> seen;
    for (const MeshVertex& v : vertices) {
        // Corners are matched on a grid of 0.0001 units, where 0.5 becomes 5000, because the last
        // point of a ring can differ from its first by a rounding error. A box goes from 36
        // vertices to 8 positions and 36 indices.
        glm::ivec3 q = glm::ivec3(glm::round(v.position * 1e4f));
        auto key = std::make_tuple(q.x, q.y, q.z);
        auto it = seen.find(key);
        if (it == seen.end()) {
            // Indices are 16-bit, which leaves room for 65536 distinct corners per mesh.
            it = seen.emplace(key, static_cast<uint16_t>(positions.size())).first;
            positions.push_back(v.position);
        }
        indices.push_back(it->second);
    }
}

MeshData MeshData::Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face listed counter-clockwise seen from outside.
    m.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});     // +z
    m.AddQuad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}); // -z
    m.AddQuad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});     // +x
    m.AddQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}); // -x
    m.AddQuad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});     // +y
    m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // -y
    return m;
}

MeshData MeshData::Sphere(int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> pts = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : pts)
        p = glm::normalize(p);
    std::vector<glm::ivec3> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    subdivisions = std::clamp(subdivisions, 0, 3);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> mids;
        auto mid = [&](int a, int b) {
            // Ordering the pair lets both faces on an edge find the same midpoint instead of
            // adding it twice.
            auto key = std::minmax(a, b);
            auto it = mids.find(key);
            if (it != mids.end()) return it->second;
            pts.push_back(glm::normalize(pts[a] + pts[b]));
            int i = static_cast<int>(pts.size()) - 1;
            mids[key] = i;
            return i;
        };
        std::vector<glm::ivec3> next;
        for (auto f : faces) {
            // Each face becomes three corner faces and a middle one with the same winding, so 20
            // faces grow to 80 after one pass and 1280 after three.
            int a = mid(f.x, f.y), b = mid(f.y, f.z), c = mid(f.z, f.x);
            next.push_back({f.x, a, c});
            next.push_back({f.y, b, a});
            next.push_back({f.z, c, b});
            next.push_back({a, b, c});
        }
        faces = std::move(next);
    }
    MeshData m;
    for (auto f : faces)
        m.AddTriangle(pts[f.x] * 0.5f, pts[f.y] * 0.5f, pts[f.z] * 0.5f);
    // The table above winds inwards for this cross-product convention; flip if needed.
    if (!m.vertices.empty() && glm::dot(m.vertices[0].normal, m.vertices[0].position) < 0) {
        for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
            std::swap(m.vertices[i + 1], m.vertices[i + 2]);
            for (int k = 0; k < 3; ++k)
                m.vertices[i + k].normal = -m.vertices[i + k].normal;
        }
    }
    return m;
}

namespace {
// A ring of points around y at height y with radius r; angle runs so that ring[i] -> ring[i+1] turns
// counter-clockwise seen from +y.
Vec3 RingPoint(int i, int sides, float r, float y) {
    // i may equal sides, which closes the ring. With 4 sides and r = 0.5, point 0 is (0.5, y, 0)
    // and point 1 is (0, y, -0.5).
    float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    return {r * std::cos(a), y, -r * std::sin(a)};
}
} // namespace

MeshData MeshData::Capsule(float height, int sides, int capRings) {
    MeshData m;
    height = std::max(height, 1.0f);
    sides = std::max(sides, 3);
    capRings = std::max(capRings, 1);
    // half is the distance from the middle to each cap's centre: height 2 gives 0.5, and height 1
    // gives 0, a plain ball.
    const float r = 0.5f, half = height * 0.5f - r;
    // Rings from the bottom pole to the top pole.
    std::vector<std::pair<float, float>> rings; // (radius, y)
    for (int k = 0; k <= capRings; ++k) {
        float a =
            -math::kPi * 0.5f + (math::kPi * 0.5f) * static_cast<float>(k) / static_cast<float>(capRings);
        rings.emplace_back(r * std::cos(a), -half + r * std::sin(a));
    }
    // The equator is added a second time at the top cap's height; the band between the two equal
    // rings is the straight wall.
    for (int k = 0; k <= capRings; ++k) {
        float a = (math::kPi * 0.5f) * static_cast<float>(k) / static_cast<float>(capRings);
        rings.emplace_back(r * std::cos(a), half + r * std::sin(a));
    }
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        auto [r0, y0] = rings[k];
        auto [r1, y1] = rings[k + 1];
        for (int i = 0; i < sides; ++i) {
            Vec3 a = RingPoint(i, sides, r0, y0), b = RingPoint(i + 1, sides, r0, y0);
            Vec3 c = RingPoint(i + 1, sides, r1, y1), d = RingPoint(i, sides, r1, y1);
            // At a pole the ring shrinks to a point, so one triangle per side replaces the quad,
            // whose other half would have no area.
            if (r0 < 1e-5f) {
                m.AddTriangle(a, c, d);
            } else if (r1 < 1e-5f) {
                m.AddTriangle(a, b, c);
            } else if (std::fabs(y1 - y0) > 1e-6f || std::fabs(r1 - r0) > 1e-6f) {
                // With height 1 the two equator rings coincide and their band is left out.
                m.AddQuad(a, b, c, d);
            }
        }
    }
    return m;
}

MeshData MeshData::Cylinder(int sides) {
    MeshData m;
    sides = std::max(sides, 3);
    const float r = 0.5f, h = 0.5f;
    Vec3 top{0, h, 0}, bottom{0, -h, 0};
    for (int i = 0; i < sides; ++i) {
        Vec3 a = RingPoint(i, sides, r, -h), b = RingPoint(i + 1, sides, r, -h);
        Vec3 c = RingPoint(i + 1, sides, r, h), d = RingPoint(i, sides, r, h);
        // Each side gives a wall quad and a slice of both ends, so 12 sides make 48 triangles. The
        // bottom slice runs from b to a to face down.
        m.AddQuad(a, b, c, d);
        m.AddTriangle(d, c, top);
        m.AddTriangle(bottom, b, a);
    }
    return m;
}

MeshData MeshData::Cone(int sides) {
    MeshData m;
    sides = std::max(sides, 3);
    const float r = 0.5f, h = 0.5f;
    Vec3 apex{0, h, 0}, bottom{0, -h, 0};
    for (int i = 0; i < sides; ++i) {
        Vec3 a = RingPoint(i, sides, r, -h), b = RingPoint(i + 1, sides, r, -h);
        m.AddTriangle(a, b, apex);
        // The base slice takes b before a so that it faces down, away from the apex.
        m.AddTriangle(bottom, b, a);
    }
    return m;
}

MeshData MeshData::Plane() {
    MeshData m;
    m.AddQuad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
    return m;
}

MeshData MeshData::Disc(int sides) {
    MeshData m;
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i)
        m.AddTriangle({0, 0, 0}, RingPoint(i, sides, 0.5f, 0), RingPoint(i + 1, sides, 0.5f, 0));
    return m;
}

MeshData MeshData::Quad() {
    MeshData m;
    // Going up the left edge first turns the normal to -z, the opposite of the +z face in Box.
    m.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return m;
}

} // namespace engine
