/*
 * Draws filled and stroked shapes into an ImGui draw list from coordinates relative to a box, with
 * u to the right and v downwards from 0 to 1. UseRect and UseSquare choose the box for the shapes
 * that follow, P and L convert positions and lengths through it, and Color applies the tint.
 * Angles for pies and arcs are in turns, starting at the top and running clockwise.
 */
#include "engine/render/VectorPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
ImVec2 Im(Vec2 v) {
    return {v.x, v.y};
}
constexpr float kTau = 2.0f * math::kPi;
} // namespace

VectorPainter::VectorPainter(ImDrawList& list, Vec2 min, Vec2 max, Vec4 tint, float unitPixels)
    : list_(list), rectMin_(min), rectMax_(max), min_(min), max_(max), tint_(tint), unitPixels_(unitPixels) {}

void VectorPainter::UseRect() {
    min_ = rectMin_;
    max_ = rectMax_;
}

// A 200 by 100 rectangle gives a centred box 100 wide, from 50 to 150 in x, so equal radii in u
// and v look round. It stays in force until UseRect is called.
void VectorPainter::UseSquare() {
    Vec2 size = rectMax_ - rectMin_;
    float side = std::min(size.x, size.y);
    Vec2 c = (rectMin_ + rectMax_) * 0.5f;
    min_ = c - Vec2(side * 0.5f);
    max_ = c + Vec2(side * 0.5f);
}

Vec2 VectorPainter::P(float u, float v) const {
    return min_ + (max_ - min_) * Vec2(u, v);
}

// Lengths follow the shorter side, so a stroke is equally thick in both directions even in a
// stretched box.
float VectorPainter::L(float f) const {
    Vec2 s = max_ - min_;
    return f * std::min(s.x, s.y);
}

unsigned VectorPainter::Color(const Vec4& c) const {
    Vec4 k = glm::clamp(c * tint_, Vec4(0.0f), Vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(k.r, k.g, k.b, k.a));
}

void VectorPainter::Rect(float u0, float v0, float u1, float v1, const Vec4& c) {
    list_.AddRectFilled(Im(P(u0, v0)), Im(P(u1, v1)), Color(c));
}

// The radius r is in pixels, unlike the corner positions. A corners value of 0 rounds all four.
void VectorPainter::RoundRect(float u0, float v0, float u1, float v1, float r, const Vec4& c, int corners) {
    Vec2 a = P(u0, v0), b = P(u1, v1);
    Vec2 s = glm::abs(b - a);
    // At half the shorter side the ends are already semicircles, so the radius stops there.
    r = std::clamp(r, 0.0f, std::min(s.x, s.y) * 0.5f);
    ImDrawFlags flags = corners ? corners : ImDrawFlags_RoundCornersAll;
    list_.AddRectFilled(Im(glm::min(a, b)), Im(glm::max(a, b)), Color(c), r,
                        r > 0.5f ? flags : ImDrawFlags_RoundCornersNone);
}

void VectorPainter::Ellipse(float cu, float cv, float ru, float rv, const Vec4& c, int segments) {
    Vec2 centre = P(cu, cv);
    Vec2 radius = (max_ - min_) * Vec2(ru, rv);
    // Larger ellipses get more segments: a radius of 50 pixels gives 30, while one of 10 is raised
    // to the minimum of 12.
    if (segments <= 0) segments = std::clamp(static_cast<int>(std::max(radius.x, radius.y) * 0.6f), 12, 64);
    std::vector<ImVec2> pts(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        pts[static_cast<size_t>(i)] = Im(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    list_.AddConvexPolyFilled(pts.data(), segments, Color(c));
}

void VectorPainter::Ring(float cu, float cv, float r, float thickness, const Vec4& c) {
    Vec2 centre = P(cu, cv);
    int segments = std::clamp(static_cast<int>(L(r) * 0.6f), 16, 64);
    list_.AddCircle(Im(centre), L(r), Color(c), segments, std::max(1.0f, L(thickness)));
}

void VectorPainter::Pie(float cu, float cv, float ru, float rv, float from, float to, const Vec4& c) {
    if (to <= from) return;
    Vec2 centre = P(cu, cv);
    Vec2 radius = (max_ - min_) * Vec2(ru, rv);
    // Convex pieces of at most a quarter turn each.
    for (float a0 = from; a0 < to - 1e-5f; a0 += 0.25f) {
        float a1 = std::min(to, a0 + 0.25f);
        int steps = std::max(2, static_cast<int>((a1 - a0) * 48.0f));
        std::vector<ImVec2> pts;
        pts.push_back(Im(centre));
        for (int i = 0; i <= steps; ++i) {
            float t = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kTau;
            // Sine for x and negative cosine for y put angle 0 at the top and a quarter turn at
            // the right.
            pts.push_back(Im(centre + radius * Vec2(std::sin(t), -std::cos(t))));
        }
        list_.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), Color(c));
    }
}

// Taking a quarter turn off both angles moves the zero point to the top, so the same from and to
// values match those of Pie. An empty or reversed range draws nothing.
void VectorPainter::Arc(float cu, float cv, float r, float from, float to, float thickness, const Vec4& c) {
    if (to <= from) return;
    Vec2 centre = P(cu, cv);
    float radius = L(r);
    // ImGui measures angles from +x, clockwise on screen.
    list_.PathArcTo(Im(centre), radius, (from - 0.25f) * kTau, (to - 0.25f) * kTau,
                    std::max(8, static_cast<int>((to - from) * 64.0f)));
    list_.PathStroke(Color(c), 0, std::max(1.0f, L(thickness)));
}

void VectorPainter::Poly(std::initializer_list<Vec2> uv, const Vec4& c) {
    Poly(std::vector<Vec2>(uv), c);
}

void VectorPainter::Poly(const std::vector<Vec2>& uv, const Vec4& c) {
    std::vector<ImVec2> pts;
    pts.reserve(uv.size());
    for (Vec2 p : uv)
        pts.push_back(Im(P(p)));
    // ImGui wants clockwise points on screen for its anti-aliasing fringe to face outwards.
    float area = 0;
    // Sums twice the signed area; with y pointing down, a positive sum means clockwise, and a
    // negative one has its points reversed.
    for (size_t i = 0; i < pts.size(); ++i) {
        const ImVec2& a = pts[i];
        const ImVec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    list_.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), Color(c));
}

void VectorPainter::Line(Vec2 a, Vec2 b, float thickness, const Vec4& c) {
    list_.AddLine(Im(P(a)), Im(P(b)), Color(c), std::max(1.0f, L(thickness)));
}

void VectorPainter::Polyline(const std::vector<Vec2>& uv, float thickness, const Vec4& c, bool closed) {
    std::vector<ImVec2> pts;
    for (Vec2 p : uv)
        pts.push_back(Im(P(p)));
    list_.AddPolyline(pts.data(), static_cast<int>(pts.size()), Color(c), closed ? ImDrawFlags_Closed : 0,
                      std::max(1.0f, L(thickness)));
}

void VectorPainter::Star(float cu, float cv, float outer, float inner, int points, const Vec4& c) {
    // The inner polygon and one triangle per tip, overlapping slightly so no seam shows.
    std::vector<Vec2> core;
    // The core's corners lie half a step from the tips, in the valleys between them, pushed out by
    // 2 % for the overlap.
    for (int i = 0; i < points; ++i) {
        float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(points);
        core.push_back({cu + inner * 1.02f * std::sin(a), cv - inner * 1.02f * std::cos(a)});
    }
    Poly(core, c);
    for (int i = 0; i < points; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(points);
        float l = kTau * (static_cast<float>(i) - 0.5f) / static_cast<float>(points);
        float r = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(points);
        // Each tip is a four-cornered piece: the point, the valleys on both sides, and a corner at
        // 0.6 of the inner radius that lies hidden in the core. Drawing the star whole would fail
        // because its outline is concave.
        Poly({{cu + outer * std::sin(a), cv - outer * std::cos(a)},
              {cu + inner * std::sin(r), cv - inner * std::cos(r)},
              {cu + inner * 0.6f * std::sin(a), cv - inner * 0.6f * std::cos(a)},
              {cu + inner * std::sin(l), cv - inner * std::cos(l)}},
             c);
    }
}

void VectorPainter::Label(float cu, float cv, float height, const char* text, const Vec4& c) {
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    if (!font) return;
    float px = L(height);
    ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, text);
    // Shifts by half the measured size so the text is centred on the point; the draw call then
    // rounds to whole pixels to keep the glyphs crisp.
    Vec2 at = P(cu, cv) - Vec2(size.x, size.y) * 0.5f;
    list_.AddText(font, px, Im(glm::floor(at + 0.5f)), Color(c), text);
}

} // namespace engine
