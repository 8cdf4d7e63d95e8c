#pragma once
// Draws a SceneDrawList with OpenGL 3.3 core: a sky gradient, opaque instanced primitives lit by one
// sun and a hemisphere ambient with a touch of distance fog, then blended shadows, translucent shapes
// and particle billboards. The GL context must be current.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class SceneDrawList;

// The camera as the renderer needs it.
struct ViewSetup {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec4 background{0.45f, 0.62f, 0.8f, 1.0f};
    float farClip = 500.0f;

    // From the camera, or a default view of the origin when there is none.
    static ViewSetup From(const Camera* camera, float aspect);
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();

    bool Init(std::string& error);
    // Draws into the current framebuffer's viewport (GL pixels, origin bottom-left).
    void Draw(const SceneDrawList& list, const ViewSetup& view, int x, int y, int width, int height);

private:
    ShaderProgram meshShader_, billboardShader_, skyShader_;
    GpuMeshes meshes_;
    unsigned skyVao_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0, billboardVbo_ = 0;
    size_t billboardCapacity_ = 0;
    std::vector<float> billboardStaging_;
};

} // namespace engine
