/*
 * Keeps primitive meshes and a frame's instance data in GL buffers and draws ranges of those
 * instances. Upload flattens the batches into one float array and copies it to the shared buffer.
 * Draw then finds the mesh through Get, which builds it with Make on first request, and points the
 * instance attributes at the wanted range. Upload must come before the draws that use its data,
 * and their first and count must follow the batch order of that upload.
 */
#include "engine/render/GpuMeshes.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine {

namespace {
// A 4x4 matrix, an RGBA colour and the pattern value make 21 floats, or 84 bytes. Upload's copies
// and Draw's offsets both rely on this layout and must change with it.
constexpr int kInstanceFloats = 16 + 4 + 1;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
} // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (instances_) glDeleteBuffers(1, &instances_);
}

GpuMeshes::Mesh GpuMeshes::Make(const MeshData& data) {
    // Indexed corners: the software rasteriser shades each shared corner once.
    std::vector<Vec3> positions;
    std::vector<uint16_t> indices;
    data.Weld(positions, indices);
    Mesh m;
    m.indexCount = static_cast<int>(indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(Vec3)), positions.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), reinterpret_cast<void*>(0));
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it must still be bound here; Draw then needs no
    // index buffer bind of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Attributes 2 to 5 take the matrix columns, 6 the colour and 7 the pattern. Divisor 1
    // advances them once per instance; Draw sets their pointers, which depend on the range.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return m;
}

GpuMeshes::Mesh& GpuMeshes::Get(const MeshKey& mk) {
    const bool coarse = mk.detail == 0;
    // Mirrored and transparent stay out of the key because they do not change the geometry.
    auto key = std::make_tuple(mk.id, mk.id == MeshId::Capsule ? mk.variant : 0, mk.detail);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    // The software rasteriser sets triangles up on the calling thread: faces are what a frame costs.
    MeshData data;
    switch (mk.id) {
    case MeshId::Box:
        data = MeshData::Box();
        break;
    case MeshId::Sphere:
        data = MeshData::Sphere(coarse ? 0 : 1);
        break;
    case MeshId::Capsule:
        data = MeshData::Capsule(SceneDrawList::CapsuleHeight(mk.variant), coarse ? 6 : 8, coarse ? 1 : 2);
        break;
    case MeshId::Cylinder:
        data = MeshData::Cylinder(coarse ? 8 : 12);
        break;
    case MeshId::Plane:
        data = MeshData::Plane();
        break;
    case MeshId::Disc:
        data = MeshData::Disc(coarse ? 12 : 20);
        break;
    case MeshId::Cone:
        data = MeshData::Cone(coarse ? 6 : 10);
        break;
    }
    return meshes_[key] = Make(data);
}

void GpuMeshes::Upload(const std::map<MeshKey, std::vector<MeshInstance>>& batches) {
    size_t total = 0;
    for (auto& [key, list] : batches)
        total += list.size();
    staging_.resize(total * kInstanceFloats);
    float* out = staging_.data();
    for (auto& [key, list] : batches) {
        for (const MeshInstance& inst : list) {
            std::memcpy(out, &inst.model[0][0], 16 * sizeof(float));
            std::memcpy(out + 16, &inst.color[0], 4 * sizeof(float));
            out[20] = inst.pattern;
            out += kInstanceFloats;
        }
    }
    if (!instances_) glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    size_t bytes = staging_.size() * sizeof(float);
    if (bytes > capacity_) {
        // Growth at least doubles: with room for 10 instances (840 bytes), 11 need 924 and the
        // buffer becomes 1680.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void GpuMeshes::Draw(const MeshKey& key, size_t first, size_t count) {
    if (!count) return;
    Mesh& m = Get(key);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // The draw call takes no first instance, so the start of the range goes into the pointers. For
    // first = 10 the base is 840, the colour starts at 904 and the pattern at 920.
    const size_t base = first * kInstanceStride;
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(base + 20 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

} // namespace engine
