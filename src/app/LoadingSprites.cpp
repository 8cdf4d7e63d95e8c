/*
 * Paints a dusk landscape and a shield with crossed swords from vector shapes, and makes both
 * known to SpriteIcons by name. Coordinates are fractions of the drawing area with y growing
 * downwards. The drawing functions keep no state and paint back to front, so the order of calls
 * decides what covers what. Register defines each drawing before it registers the sprite that
 * refers to it.
 */
#include "app/LoadingSprites.h"

#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"

namespace LoadingSprites {

namespace {
using engine::SpriteLook;
using engine::Vec2;
using engine::Vec4;
using engine::VectorPainter;

// Splits 0xRRGGBB into channels from 0 to 1: 0xFFC729 becomes about 1.0, 0.78, 0.16.
Vec4 Hex(int rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
Vec4 Mix(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * t;
}

void DrawBackdrop(VectorPainter& p, const SpriteLook&) {
    p.UseRect();
    // Dusk: deep blue at the top to a warm glow at the horizon, in bands.
    const Vec4 top = Hex(0x1B1E3C), mid = Hex(0x4A2F6B), low = Hex(0xE07A4A);
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        // Divided by kBands - 1 so that the last band reaches exactly 1.
        const float t = static_cast<float>(i) / (kBands - 1);
        // The middle colour sits at 0.6, and each side is rescaled to 0 to 1: t = 0.8 gives 0.2 /
        // 0.4, halfway from mid to low.
        const Vec4 c = t < 0.6f ? Mix(top, mid, t / 0.6f) : Mix(mid, low, (t - 0.6f) / 0.4f);
        // Each band is 0.03 high; the extra 0.002 overlaps the next one so that no seam shows.
        p.Rect(0, 0.72f * i / kBands, 1, 0.72f * (i + 1) / kBands + 0.002f, c);
    }
    for (Vec2 s : {Vec2{0.12f, 0.06f}, Vec2{0.3f, 0.14f}, Vec2{0.55f, 0.05f}, Vec2{0.78f, 0.11f},
                   Vec2{0.9f, 0.2f}, Vec2{0.2f, 0.26f}, Vec2{0.68f, 0.24f}, Vec2{0.42f, 0.3f}})
        p.Star(s.x, s.y, 0.008f, 0.003f, 4, Hex(0xFFFFFF, 0.8f));
    // Far hills, near hills and the arena floor.
    p.Poly({{0, 0.74f},
            {0.18f, 0.62f},
            {0.36f, 0.7f},
            {0.55f, 0.6f},
            {0.76f, 0.69f},
            {1, 0.61f},
            {1, 0.8f},
            {0, 0.8f}},
           Hex(0x3A2A55));
    p.Poly({{0, 0.78f}, {0.25f, 0.7f}, {0.5f, 0.76f}, {0.8f, 0.7f}, {1, 0.75f}, {1, 0.86f}, {0, 0.86f}},
           Hex(0x2A2145));
    // Covers the hills' lower edges, which reach down to 0.86.
    p.Rect(0, 0.8f, 1, 1, Hex(0x1A1630));
    p.Ellipse(0.5f, 0.9f, 0.46f, 0.05f, Hex(0x2E2650));
    p.Ellipse(0.5f, 0.9f, 0.4f, 0.035f, Hex(0x3B3166));
}

void Sword(VectorPainter& p, Vec2 hilt, Vec2 tip) {
    const Vec2 d = tip - hilt;
    // Perpendicular to the blade and scaled with its length, so the sword keeps its proportions at
    // any size.
    const Vec2 n = Vec2(-d.y, d.x) * 0.07f;
    const Vec2 guard = hilt + d * 0.12f;
    p.Poly({guard + n, tip, guard - n}, Hex(0xE8ECF5));
    p.Poly({guard + n * 0.35f, tip, guard}, Hex(0xB8C0D0));
    p.Line(guard + n * 2.6f, guard - n * 2.6f, 0.045f, Hex(0xC77A0D));
    p.Line(hilt, guard, 0.04f, Hex(0x6B3E1E));
    p.Circle(hilt.x, hilt.y, 0.03f, Hex(0xFFC729));
}

void DrawLogo(VectorPainter& p, const SpriteLook&) {
    p.UseSquare();
    // The swords mirror each other and come first, so the shield hides where they cross.
    Sword(p, {0.14f, 0.86f}, {0.86f, 0.1f});
    Sword(p, {0.86f, 0.86f}, {0.14f, 0.1f});
    const std::vector<Vec2> shield = {{0.5f, 0.9f}, {0.24f, 0.72f}, {0.2f, 0.3f},
                                      {0.5f, 0.2f}, {0.8f, 0.3f},   {0.76f, 0.72f}};
    // This outline and the next are each slightly larger than the shape painted after them, which
    // leaves a dark and a gold rim.
    p.Poly({{0.5f, 0.95f}, {0.19f, 0.75f}, {0.14f, 0.26f}, {0.5f, 0.14f}, {0.86f, 0.26f}, {0.81f, 0.75f}},
           Hex(0x15161F));
    p.Poly({{0.5f, 0.92f}, {0.21f, 0.73f}, {0.17f, 0.28f}, {0.5f, 0.17f}, {0.83f, 0.28f}, {0.79f, 0.73f}},
           Hex(0xFFC729));
    p.Poly(shield, Hex(0x4080F2));
    // Repaints the right half of the shield, from the centre line at x = 0.5.
    p.Poly({{0.5f, 0.9f}, {0.5f, 0.2f}, {0.8f, 0.3f}, {0.76f, 0.72f}}, Hex(0xE63333));
    // A crown over the middle.
    p.Poly({{0.36f, 0.6f},
            {0.64f, 0.6f},
            {0.67f, 0.4f},
            {0.58f, 0.49f},
            {0.5f, 0.36f},
            {0.42f, 0.49f},
            {0.33f, 0.4f}},
           Hex(0xFFC729));
    p.Rect(0.36f, 0.6f, 0.64f, 0.65f, Hex(0xC77A0D));
    p.Circle(0.5f, 0.36f, 0.025f, Hex(0xFFE08A));
    p.Circle(0.33f, 0.4f, 0.022f, Hex(0xFFE08A));
    p.Circle(0.67f, 0.4f, 0.022f, Hex(0xFFE08A));
    p.Ellipse(0.42f, 0.3f, 0.1f, 0.04f, Hex(0xFFFFFF, 0.2f));
}
} // namespace

void Register() {
    auto& icons = engine::SpriteIcons::Get();
    icons.Define("loading_backdrop", DrawBackdrop, false);
    icons.Define("loading_logo", DrawLogo);
    icons.Register("loading_backdrop", {"loading_backdrop", Vec4(1), 0, 0});
    icons.Register("loading_logo", {"loading_logo", Vec4(1), 0, 0});
}

} // namespace LoadingSprites
