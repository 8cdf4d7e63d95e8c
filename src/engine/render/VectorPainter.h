#pragma once
// Draws flat vector shapes into a Dear ImGui draw list inside one box of the window. Drawings use
// coordinates (u, v) in 0..1 across the box, v downwards; in square mode the box is the largest centred
// square, so icons keep their proportions in any rect. Every colour is multiplied by the tint and
// the opacity.
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class VectorPainter {
public:
    // `unitPixels`: window pixels per canvas unit, to keep roundings and outlines in proportion.
    VectorPainter(ImDrawList& list, Vec2 min, Vec2 max, Vec4 tint, float unitPixels = 1.0f);

    void UseRect();
    void UseSquare();
    Vec2 Min() const { return min_; }
    Vec2 Max() const { return max_; }
    Vec2 Size() const { return max_ - min_; }
    float UnitPixels() const { return unitPixels_; }
    ImDrawList& List() { return list_; }
    void SetFont(ImFont* font) { font_ = font; }

    Vec2 P(float u, float v) const;
    Vec2 P(Vec2 uv) const { return P(uv.x, uv.y); }
    // Box-relative length to pixels (along the smaller side).
    float L(float f) const;
    unsigned Color(const Vec4& c) const;

    void Rect(float u0, float v0, float u1, float v1, const Vec4& c);
    // Rounding in pixels, clamped to half the smaller side.
    void RoundRect(float u0, float v0, float u1, float v1, float roundingPx, const Vec4& c, int corners = 0);
    void Ellipse(float cu, float cv, float ru, float rv, const Vec4& c, int segments = 0);
    void Circle(float cu, float cv, float r, const Vec4& c) { Ellipse(cu, cv, r, r, c); }
    void Ring(float cu, float cv, float r, float thickness, const Vec4& c);
    // Clockwise from 12 o'clock, in turns (0..1).
    void Pie(float cu, float cv, float ru, float rv, float from, float to, const Vec4& c);
    void Arc(float cu, float cv, float r, float from, float to, float thickness, const Vec4& c);
    // A convex polygon.
    void Poly(std::initializer_list<Vec2> uv, const Vec4& c);
    void Poly(const std::vector<Vec2>& uv, const Vec4& c);
    void Line(Vec2 a, Vec2 b, float thickness, const Vec4& c);
    void Polyline(const std::vector<Vec2>& uv, float thickness, const Vec4& c, bool closed);
    // A star of `points` tips; filled without seams.
    void Star(float cu, float cv, float outer, float inner, int points, const Vec4& c);
    // Centred text of the given box-relative height.
    void Label(float cu, float cv, float height, const char* text, const Vec4& c);

private:
    ImDrawList& list_;
    Vec2 rectMin_, rectMax_;
    Vec2 min_, max_;
    Vec4 tint_;
    float unitPixels_;
    ImFont* font_ = nullptr;
};

} // namespace engine
