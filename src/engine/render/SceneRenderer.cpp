/*
 * Turns a draw list into one finished view, using three shader programs whose sources are embedded
 * below. Init has to succeed before Draw, since it builds the programs and the vertex arrays that
 * Draw binds. Draw uploads the mesh instances once, then lays down opaque meshes, the sky, blended
 * meshes and billboards in that order, the later layers testing against the depth the opaque pass
 * wrote. The passes share GL state, so moving one means rechecking the switches around it.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SceneDrawList.h"

namespace engine {

namespace {

// The instance matrix arrives as four columns, because a mat4 fills four attribute slots. Colour
// and pattern are flat: they belong to the instance and need no interpolation. World position goes
// on to the fragment shader, which derives normals from it, so the mesh needs no normal attribute.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iPattern;
uniform mat4 uViewProj;
out vec3 vWorld;
flat out vec4 vColor;
flat out float vPattern;
void main() {
    vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vColor = iColor;
    vPattern = iPattern;
    gl_Position = uViewProj * w;
}
)";

// The pattern is a checkerboard of cells two world units wide: x = 3, z = 1 gives floor(1.5) +
// floor(0.5) = 1, the brighter cell. GLSL mod keeps negative sums at 0 or 1 too. Fog stops at
// 0.65, so distant shapes keep at least 35% of their own colour, and the 1e-3 floor prevents a
// division by zero when the fog range is empty.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
flat in vec4 vColor;
flat in float vPattern;
uniform vec3 uLightDir;
uniform vec3 uSun;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    // Flat shading: the face's normal from the slopes of its own surface, turned towards the eye.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uLightDir), 0.0);
    float hemi = 0.5 + 0.5 * n.y;
    vec3 c = vColor.rgb * (mix(uGroundAmbient, uSkyAmbient, hemi) + uSun * diffuse);
    if (vPattern > 0.5) {
        float k = mod(floor(vWorld.x * 0.5) + floor(vWorld.z * 0.5), 2.0);
        c *= mix(0.94, 1.04, k);
    }
    float f = clamp((length(toEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 0.65);
    fragColor = vec4(mix(c, uFogColor, f), vColor.a);
}
)";

// Corners lie at plus or minus 0.5, so size is the full edge: size 2 reaches one unit to each side
// along the camera's axes. Doubling the corner makes vUv run from -1 to 1 for the round falloff.
const char* kBillboardVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 w = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
    vUv = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Cuts the quad to a disc, solid up to 0.55 of the radius and fading to nothing at the rim. The
// centre is up to 30% brighter, capped at 1.
const char* kBillboardFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    if (r > 1.0) discard;
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    fragColor = vec4(min(vColor.rgb * (1.0 + 0.3 * (1.0 - r)), vec3(1.0)), a);
}
)";

// Three vertices, (-1,-1), (3,-1) and (-1,3), cover the whole viewport without a vertex buffer.
// With z and w both 1 the depth comes out as 1.0, the cleared value, so the sky passes only where
// no mesh wrote depth.
const char* kSkyVs = R"(#version 330 core
out float vY;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vY = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient follows height on the screen, not the view direction, so it stays put when the
// camera tilts.
const char* kSkyFs = R"(#version 330 core
in float vY;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom, uTop, clamp(vY, 0.0, 1.0)), 1.0); }
)";

} // namespace

ViewSetup ViewSetup::From(const Camera* camera, float aspect) {
    ViewSetup v;
    if (camera) {
        v.view = camera->ViewMatrix();
        v.projection = camera->ProjectionMatrix(aspect);
        const Transform& t = camera->transform();
        v.eye = t.Position();
        v.right = t.Right();
        v.up = t.Up();
        v.background = camera->background;
        v.farClip = camera->farClip;
        return v;
    }
    // No camera in the scene: look at the origin from behind and above the player's side.
    v.eye = Vec3(0.0f, 14.0f, -16.0f);
    // For this eye the forward axis is about (0, -0.66, 0.75), which gives right (1, 0, 0) and up
    // (0, 0.75, 0.66). In a left-handed frame right is up cross forward; swapping the operands
    // would mirror the billboards.
    Vec3 f = glm::normalize(-v.eye);
    v.right = glm::normalize(glm::cross(Vec3(0, 1, 0), f));
    v.up = glm::cross(f, v.right);
    v.view = glm::lookAtLH(v.eye, Vec3(0.0f), Vec3(0, 1, 0));
    // The NO form maps depth to -1..1, GL's default clip range. The far plane of 500 equals the
    // default farClip, which the fog reads.
    v.projection = glm::perspectiveLH_NO(45.0f * math::kDeg2Rad, aspect, 0.3f, 500.0f);
    return v;
}

SceneRenderer::SceneRenderer() = default;

// Handles stay zero until Init creates them, so after an Init that stopped at a shader there is
// nothing to delete here.
SceneRenderer::~SceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (billboardVbo_) glDeleteBuffers(1, &billboardVbo_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!meshShader_.Build(kMeshVs, kMeshFs, error)) return false;
    if (!billboardShader_.Build(kBillboardVs, kBillboardFs, error)) return false;
    if (!skyShader_.Build(kSkyVs, kSkyFs, error)) return false;
    // Core profile refuses to draw without a bound vertex array, even though the sky reads no
    // attributes.
    glGenVertexArrays(1, &skyVao_);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &billboardVbo_);
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer is
    // bound before attributes 1 and 2 are described. It needs no storage yet: Draw fills it later
    // under the same name.
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // A divisor of 1 advances the attribute once per billboard instead of once per corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::Draw(const SceneDrawList& list, const ViewSetup& view, int x, int y, int width,
                         int height) {
    glViewport(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor box, so this confines the depth clear to
    // the given rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    // Colour needs no clearing: the sky fills whatever the opaque pass left at the far plane.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);

    const Mat4 viewProj = view.projection * view.view;
    // drawPass addresses instances by their running position in this same list, so the list must
    // not change before the last pass.
    meshes_.Upload(list.Batches());
    meshShader_.Use();
    glUniformMatrix4fv(meshShader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const LightSetup& lit = list.Lighting();
    // The shader takes a dot product with a unit normal, so the direction needs unit length too; a
    // zero vector cannot be normalized.
    const Vec3 light = glm::normalize(lit.towardsSun);
    glUniform3fv(meshShader_.Uniform("uLightDir"), 1, glm::value_ptr(light));
    glUniform3fv(meshShader_.Uniform("uSun"), 1, glm::value_ptr(lit.sunColor));
    glUniform3fv(meshShader_.Uniform("uSkyAmbient"), 1, glm::value_ptr(lit.skyAmbient));
    glUniform3fv(meshShader_.Uniform("uGroundAmbient"), 1, glm::value_ptr(lit.groundAmbient));
    glUniform3fv(meshShader_.Uniform("uEye"), 1, glm::value_ptr(view.eye));
    const Vec3 bg(view.background);
    // Moves the background 30% towards white: a red of 0.45 becomes 0.615. Fog and the sky's lower
    // edge share this colour, so far meshes fade into the horizon.
    const Vec3 horizon = glm::mix(bg, Vec3(1.0f), 0.3f);
    glUniform3fv(meshShader_.Uniform("uFogColor"), 1, glm::value_ptr(horizon));
    // With a far clip of 500 the fog runs from 49 to 140 units, and the shader's 0.65 cap is
    // reached at about 108.
    float fogEnd = std::min(view.farClip, 140.0f);
    glUniform2f(meshShader_.Uniform("uFog"), fogEnd * 0.35f, fogEnd);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise in right-handed terms; the game's frame is left-handed, so on
    // screen their front faces turn clockwise.
    auto drawPass = [&](bool transparent) {
        size_t first = 0;
        for (auto& [key, instances] : list.Batches()) {
            if (key.transparent == transparent && !instances.empty()) {
                // Mirroring reverses the winding on screen; without the swap, culling would remove
                // the faces turned to the viewer.
                glFrontFace(key.mirrored ? GL_CCW : GL_CW);
                meshes_.Draw(key, first, instances.size());
            }
            // Skipped batches count too, as their instances were uploaded as well. With batches of
            // 3 opaque, 2 transparent and 4 opaque, the opaque pass draws from 0 and from 5.
            first += instances.size();
        }
    };
    drawPass(false);

    // Sky: the camera's background at the top, paler towards the horizon, only where nothing stands.
    glDisable(GL_CULL_FACE);
    // The sky's depth equals the cleared depth, which GL_LESS would reject. Culling is off because
    // the front-face setting is whatever the last batch left.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    skyShader_.Use();
    glUniform3fv(skyShader_.Uniform("uTop"), 1, glm::value_ptr(bg * 0.92f));
    glUniform3fv(skyShader_.Uniform("uBottom"), 1, glm::value_ptr(horizon));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);

    // Uniforms live in the program object, so the values set before the opaque pass still hold.
    meshShader_.Use();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so an opaque target stays opaque: 0.3 over 1 gives 0.3 + 0.7 = 1,
    // where the colour factors would give 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, blended shapes do not hide one another or the billboards. They blend
    // in list order; nothing sorts them here.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls these shapes slightly towards the viewer, so one lying flat on an opaque surface
    // passes GL_LESS instead of flickering.
    glPolygonOffset(-1.0f, -1.0f);
    drawPass(true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    const auto& bbs = list.Billboards();
    if (!bbs.empty()) {
        // Eight floats per billboard, in the order and stride that Init described to attributes 1
        // and 2.
        billboardStaging_.resize(bbs.size() * 8);
        float* out = billboardStaging_.data();
        for (const BillboardInstance& b : bbs) {
            out[0] = b.position.x;
            out[1] = b.position.y;
            out[2] = b.position.z;
            out[3] = b.size;
            out[4] = b.color.r;
            out[5] = b.color.g;
            out[6] = b.color.b;
            out[7] = b.color.a;
            out += 8;
        }
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        size_t bytes = billboardStaging_.size() * sizeof(float);
        // At least doubles when it grows: ten billboards need 320 bytes, and an eleventh raises
        // the capacity to 640, not 352.
        if (bytes > billboardCapacity_) billboardCapacity_ = std::max(bytes, billboardCapacity_ * 2);
        // Passing null asks for new storage, so the driver need not wait for earlier draws still
        // reading the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), billboardStaging_.data());
        billboardShader_.Use();
        glUniformMatrix4fv(billboardShader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(billboardShader_.Uniform("uRight"), 1, glm::value_ptr(view.right));
        glUniform3fv(billboardShader_.Uniform("uUp"), 1, glm::value_ptr(view.up));
        glBindVertexArray(quadVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(bbs.size()));
        glBindVertexArray(0);
    }

    // Depth writes must be back on before the next Draw, because glClear leaves the depth buffer
    // untouched while they are masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(0);
}

} // namespace engine
