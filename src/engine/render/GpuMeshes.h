#pragma once
// The primitives on the GPU, made on first use, and one shared instance buffer that a frame's
// instances are uploaded to at once. The GL context must be current.
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/SceneDrawList.h"

namespace engine {

class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // Uploads the instances of every batch, in batch order.
    void Upload(const std::map<MeshKey, std::vector<MeshInstance>>& batches);
    // Draws `count` instances of the mesh starting at instance `first` of the upload.
    void Draw(const MeshKey& key, size_t first, size_t count);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    Mesh& Get(const MeshKey& key);
    Mesh Make(const MeshData& data);

    std::map<std::tuple<MeshId, int, uint8_t>, Mesh> meshes_;
    unsigned instances_ = 0;
    size_t capacity_ = 0;
    std::vector<float> staging_;
};

} // namespace engine
