/*
 * Paints UI canvases as Dear ImGui draw commands inside the viewport's clip rectangle. Draw
 * projects the world canvases, sorts them by depth and paints them first, so the screen canvases
 * end up on top. Each canvas is reduced to one CanvasProjection, and DrawNode uses it to turn a
 * layout node into an upright pixel rectangle that the image, raw image and text painters fill in
 * that order. Rotated or mirrored nodes have their new vertices moved only after painting, which
 * relies on nothing else adding vertices to the list in between.
 */
#include "engine/render/UiRenderer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/render/FontSet.h"
#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

ImVec2 Im(Vec2 v) {
    return {v.x, v.y};
}

// The appended 1 lets the matrix's translation column take effect; without it points would be
// turned and scaled but not moved.
Vec2 Apply(const glm::mat3& m, Vec2 p) {
    return Vec2(m * glm::vec3(p, 1.0f));
}

float Luminance(const Vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Splits at newlines and wraps each paragraph to the width.
std::vector<std::pair<const char*, const char*>> WrapLines(ImFont* font, float px, const std::string& s,
                                                           float width) {
    // The pairs point into the characters of s, so the string must stay alive and unchanged while
    // the lines are in use.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = s.c_str();
    const char* end = p + s.size();
    // Running while p equals end as well gives an empty string one empty line, and "a\n" two
    // lines, "a" and an empty one.
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        const char* q = p;
        if (q == nl) lines.emplace_back(q, q);
        while (q < nl) {
            // ImGui wants a scale here, not a pixel size, hence px divided by the font's own size.
            // A width of 0 turns wrapping off, so the paragraph stays one line.
            const char* brk = width > 0 ? font->CalcWordWrapPositionA(px / font->FontSize, q, nl, width) : nl;
            if (brk == q) brk = q + 1; // one glyph wider than the rect still shows
            const char* lineEnd = brk;
            // Trailing spaces are cut so that centred and right-aligned lines are measured by
            // their visible text.
            while (lineEnd > q && lineEnd[-1] == ' ')
                --lineEnd;
            lines.emplace_back(q, lineEnd);
            q = brk;
            // Spaces at the break are swallowed, so "ab cd" broken after "ab" continues with "cd"
            // and not with an indent.
            while (q < nl && *q == ' ')
                ++q;
        }
        if (nl == end) break;
        p = nl + 1;
    }
    return lines;
}

// Characters below 0x20, such as newlines, need no glyph and are skipped. If decoding stops early,
// what was read so far decides, so the answer is then true.
bool FontCovers(ImFont* font, const std::string& s) {
    const char* p = s.c_str();
    const char* end = p + s.size();
    while (p < end) {
        unsigned int c = 0;
        int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c >= 0x20 && !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
    }
    return true;
}

} // namespace

// Canvas y runs up and window y runs down, so base is the bottom left corner: the mapped offset
// plus the canvas height in pixels. With a height of 600 and a scale of 2, base lies 1200 pixels
// below the offset, and mapping (0, 600) leads back to it.
CanvasProjection UiRenderer::ScreenProjection(const Canvas& canvas, const GameViewport& viewport) {
    CanvasMapping m = canvas.Mapping();
    CanvasProjection p;
    p.scale = m.scale * viewport.Scale();
    p.base = viewport.ScreenToWindow(m.offset) + Vec2(0.0f, canvas.size.y * p.scale);
    return p;
}

bool UiRenderer::WorldProjection(const Canvas& canvas, const Camera& camera, const GameViewport& viewport,
                                 CanvasProjection& out, float& depth) {
    Vec2 screen = viewport.screenSize;
    Vec3 anchor = canvas.WorldPosition();
    Vec3 s = camera.WorldToScreenPoint(anchor, screen);
    depth = s.z;
    // Checked before the division by s.z below. The depth is already set on this path, but out is
    // left as it was.
    if (s.z <= camera.nearClip) return false;
    float tanHalf = std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f);
    // At depth z the view is 2 * z * tan(half angle) world units high. A screen 1000 pixels high
    // with a 90 degree field of view shows 10 units at z = 5, which is 100 pixels per unit before
    // the viewport scale.
    float pxPerWorld = screen.y / (2.0f * s.z * tanHalf) * viewport.Scale();
    out.scale = canvas.worldUnitsPerCanvasUnit * pxPerWorld;
    Vec2 anchorPx = viewport.ScreenToWindow(Vec2(s.x, s.y));
    // A canvas without a RectTransform hangs centred on its anchor. For a 200 by 100 canvas at
    // scale 2 that puts base 200 pixels left of the anchor and 100 below it.
    Vec2 pivot(0.5f);
    if (const auto* rt = canvas.Owner().GetComponent<RectTransform>()) pivot = rt->pivot;
    // The anchor is the canvas's pivot point.
    out.base = anchorPx + Vec2(-pivot.x * canvas.size.x, pivot.y * canvas.size.y) * out.scale;
    return out.scale > 1e-4f;
}

// Without a camera the world canvases are skipped and only the screen canvases are drawn.
void UiRenderer::Draw(ImDrawList& list, const Scene& scene, const GameViewport& viewport,
                      const Camera* camera) {
    list.PushClipRect(Im(viewport.origin), Im(viewport.origin + viewport.size), false);
    if (camera) {
        struct Placed {
            float depth;
            const Canvas* canvas;
            CanvasProjection projection;
        };
        std::vector<Placed> world;
        for (const Canvas* c : scene.FindAll<Canvas>(false)) {
            if (c->mode != CanvasMode::World || !c->IsShown()) continue;
            Placed p{0.0f, c, {}};
            if (WorldProjection(*c, *camera, viewport, p.projection, p.depth)) world.push_back(p);
        }
        // Larger depths come first so nearer canvases cover them. The stable sort keeps canvases
        // of equal depth in the order they were found, so they don't swap places through sorting.
        std::stable_sort(world.begin(), world.end(),
                         [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
        for (const Placed& p : world)
            DrawCanvas(list, *p.canvas, p.projection);
    }
    for (const Canvas* c : UiLayout::ScreenCanvases(scene))
        DrawCanvas(list, *c, ScreenProjection(*c, viewport));
    list.PopClipRect();
}

void UiRenderer::DrawCanvas(ImDrawList& list, const Canvas& canvas, const CanvasProjection& projection) {
    for (const UiNode& node : UiLayout::Walk(canvas))
        DrawNode(list, node, projection);
}

void UiRenderer::DrawNode(ImDrawList& list, const UiNode& node, const CanvasProjection& proj) {
    const SceneObject& obj = *node.object;
    const Image* image = nullptr;
    const RawImage* raw = nullptr;
    const Text* text = nullptr;
    // The first enabled, living component of each kind is taken; further ones of the same kind on
    // the object are ignored.
    for (const auto& c : obj.Components()) {
        if (!c->Enabled() || !c->IsAlive()) continue;
        if (!image) image = dynamic_cast<const Image*>(c.get());
        if (!raw) raw = dynamic_cast<const RawImage*>(c.get());
        if (!text) text = dynamic_cast<const Text*>(c.get());
    }
    if (!image && !raw && !text) return;
    // This and the other early returns come before the clip push below, so none of them leaves an
    // unmatched clip rectangle on the list.
    if (node.opacity <= 0.002f) return;

    const glm::mat3& m = node.toCanvas;
    // The first two matrix columns are where the node's own x and y axes land, so their lengths
    // are its scale whatever its rotation. Turned by 90 degrees at scale 2 they are (0, 2) and
    // (-2, 0), both of length 2.
    Vec2 ax(m[0]), ay(m[1]);
    float sx = glm::length(ax) * proj.scale, sy = glm::length(ay) * proj.scale;
    // Besides skipping invisible nodes, this keeps the divisions by sx and sy in the vertex pass
    // away from zero.
    if (sx < 1e-5f || sy < 1e-5f) return;
    // Upright frame: the pivot where it lands, own units scaled, y down.
    Vec2 pivot = proj.Map(Apply(m, Vec2(0.0f)));
    UiRect local = node.LocalRect();
    // Flipping y makes the local top edge the smaller pixel value. Local y from -10 to 30 at sy =
    // 2 becomes 60 pixels above the pivot to 20 below it.
    Vec2 min = pivot + Vec2(local.min.x * sx, -local.max.y * sy);
    Vec2 max = pivot + Vec2(local.max.x * sx, -local.min.y * sy);
    // Mirrored nodes have a negative axis and so count as not upright, even without any rotation.
    bool upright = std::fabs(ax.y) < 1e-6f && std::fabs(ay.x) < 1e-6f && ax.x > 0 && ay.y > 0;
    // Font sizes and corner radii follow the smaller scale when a node is stretched unevenly.
    float unitPx = std::min(sx, sy);

    Vec4 tint(1.0f);
    if (const Button* b = obj.GetComponent<Button>(); b && b->Enabled()) tint = b->Tint();

    if (node.clipped) {
        UiRect clip = node.clip;
        // Mapping flips y, so the clip's minimum corner may no longer be the smaller one; the
        // corners are sorted again before the push.
        Vec2 a = proj.Map(clip.min), b = proj.Map(clip.max);
        list.PushClipRect(Im(glm::min(a, b)), Im(glm::max(a, b)), true);
    }
    // An index is kept, not a pointer, because the vertex buffer may move as it grows.
    const int firstVertex = list.VtxBuffer.Size;
    auto colorOf = [&](const Graphic& g) {
        Vec4 c = g.color * tint;
        c.a *= node.opacity;
        return c;
    };
    if (image) DrawImage(list, *image, min, max, colorOf(*image), unitPx);
    if (raw) DrawRawImage(list, *raw, min, max, colorOf(*raw), unitPx);
    if (text) DrawText(list, *text, min, max, colorOf(*text), unitPx);

    if (!upright) {
        // Back from the upright frame to own units, then through the real transform.
        for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
            ImDrawVert& v = list.VtxBuffer[i];
            // Undoes the upright placement. At a scale of 2, a vertex 10 pixels right of the pivot
            // and 6 above it becomes (5, 3) in own units.
            Vec2 own((v.pos.x - pivot.x) / sx, -(v.pos.y - pivot.y) / sy);
            Vec2 w = proj.Map(Apply(m, own));
            v.pos = Im(w);
        }
    }
    if (node.clipped) list.PopClipRect();
}

void UiRenderer::DrawImage(ImDrawList& list, const Image& image, Vec2 min, Vec2 max, const Vec4& color,
                           float unitPx) {
    if (color.a <= 0.002f) return;
    float fill = image.FillAmount();
    if (fill <= 0.0f) return;
    const SpriteIcons& icons = SpriteIcons::Get();
    SpriteLook look = icons.Resolve(image.sprite);
    VectorPainter painter(list, min, max, color, unitPx);
    painter.SetFont(fonts_.Pick(std::min(max.x - min.x, max.y - min.y) * 0.5f));
    // A nearly complete fill counts as full, so rounding can't shave off an edge.
    if (fill >= 0.999f) {
        icons.DrawLook(painter, look);
        return;
    }
    if (image.fillDirection == FillDirection::Radial) {
        // A ring fills as an arc; anything else as a pie of its own colour.
        if (look.drawing == "ring") {
            painter.UseSquare();
            painter.Arc(0.5f, 0.5f, 0.44f, 0.0f, fill, 0.1f, look.accent);
        } else {
            painter.Pie(0.5f, 0.5f, 0.5f, 0.5f, 0.0f, fill, look.accent);
        }
        return;
    }
    // Only the clip shrinks; the painter keeps the full rectangle, so the drawing is cropped and
    // not squeezed. With x from 100 to 300 and a fill of 0.25, left to right shows 100 to 150 and
    // right to left shows 250 to 300.
    Vec2 cmin = min, cmax = max;
    switch (image.fillDirection) {
    case FillDirection::LeftToRight:
        cmax.x = min.x + (max.x - min.x) * fill;
        break;
    case FillDirection::RightToLeft:
        cmin.x = max.x - (max.x - min.x) * fill;
        break;
    case FillDirection::BottomToTop:
        cmin.y = max.y - (max.y - min.y) * fill;
        break;
    case FillDirection::TopToBottom:
        cmax.y = min.y + (max.y - min.y) * fill;
        break;
    case FillDirection::Radial:
        break;
    }
    list.PushClipRect(Im(cmin), Im(cmax), true);
    icons.DrawLook(painter, look);
    list.PopClipRect();
}

void UiRenderer::DrawRawImage(ImDrawList& list, const RawImage& raw, Vec2 min, Vec2 max, const Vec4& color,
                              float unitPx) {
    // The view of a display model: a backdrop and a figure that slides with the texture rect.
    VectorPainter painter(list, min, max, color, unitPx);
    painter.RoundRect(0, 0, 1, 1, 12.0f * unitPx, Vec4(0.2f, 0.24f, 0.34f, 0.9f));
    list.PushClipRect(Im(min), Im(max), true);
    float w = max.x - min.x;
    // A uvRect.x of 0.25 on a 200 pixel wide rectangle moves the figure 50 pixels left; the clip
    // pushed above cuts off what leaves the rectangle.
    Vec2 shift(-raw.uvRect.x * w, 0.0f);
    float side = std::min(w, max.y - min.y) * 0.8f;
    Vec2 c = (min + max) * 0.5f + shift;
    VectorPainter figure(list, c - Vec2(side * 0.5f), c + Vec2(side * 0.5f), color, unitPx);
    SpriteIcons::Get().Draw(figure, raw.texture.empty() ? "hero" : raw.texture);
    list.PopClipRect();
}

void UiRenderer::DrawText(ImDrawList& list, const Text& text, Vec2 min, Vec2 max, const Vec4& color,
                          float unitPx) {
    if (text.text.empty() || color.a <= 0.002f) return;
    float px = text.fontSize * unitPx;
    if (px < 2.0f) return;
    ImFont* font = fonts_.Pick(px);
    if (!font) return;
    // If the picked font lacks a character, another is picked for at most 26 pixels. Layout and
    // drawing still use px, so the text keeps its size.
    if (!FontCovers(font, text.text)) font = fonts_.Pick(std::min(px, 26.0f));
    float width = max.x - min.x;
    auto lines = WrapLines(font, px, text.text, width > 1.0f ? width : 0.0f);
    float lineHeight = px * 1.1f;
    float total = lineHeight * static_cast<float>(lines.size());

    int a = static_cast<int>(text.alignment);
    // The alignment counts through a 3 by 3 grid row by row: 5 gives column 2 and row 1, which is
    // right-aligned at middle height.
    int column = a % 3, row = a / 3;
    // Text taller than its rectangle is not clipped here: it runs out at the bottom, at both ends
    // or at the top, depending on the row.
    float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - total) * 0.5f : max.y - total;
    ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
    // Light text gets a soft drop shadow so it reads over the arena.
    bool shadow = Luminance(color) > 0.55f;
    ImU32 shadowCol = ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0, 0.45f * color.a));
    float off = std::max(1.0f, px * 0.06f);
    for (auto [b, e] : lines) {
        // The lines are already wrapped, so they are measured with no width limit and no further
        // wrapping.
        ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, b, e);
        float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - size.x) * 0.5f : max.x - size.x;
        // Centres the glyphs in the slightly taller line and rounds to whole pixels, which keeps
        // them sharp.
        ImVec2 at(std::floor(x + 0.5f), std::floor(y + (lineHeight - px) * 0.5f + 0.5f));
        if (shadow) list.AddText(font, px, ImVec2(at.x + off, at.y + off), shadowCol, b, e);
        list.AddText(font, px, at, col, b, e);
        y += lineHeight;
    }
}

} // namespace engine
