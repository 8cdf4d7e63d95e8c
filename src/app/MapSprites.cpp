/*
 * Paints the world map's round pictures from vector shapes and registers them under sprite names.
 * Register ties two drawings, map_area and map_crown, to their painters, then gives each area four
 * entries that differ in name and number. DrawArea takes that number apart into an area and a
 * look, paints the land with one of the six land functions and lays the look's tint and ring on
 * top. Shapes use coordinates from 0 to 1 with v growing downward, and later shapes cover earlier
 * ones, so the order of calls is part of the picture.
 */
#include "app/MapSprites.h"

#include <string>

#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"

namespace MapSprites {

namespace {
using engine::SpriteLook;
using engine::Vec4;
using engine::VectorPainter;

// Must stay at ten or fewer, as the area takes the last decimal digit of the drawing's number. An
// area beyond 5 also needs its own case in DrawArea, or it is painted as the castle.
constexpr int kAreas = 6;
// The looks, carried in the drawing's number after the area: area + 10 x look.
enum Look { Plain = 0, Locked = 1, War = 2, Taken = 3 };

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kDark{0.08f, 0.09f, 0.12f, 1.0f};
const Vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Vec4 kGoldDark{0.78f, 0.48f, 0.05f, 1.0f};
const Vec4 kRed{0.9f, 0.2f, 0.2f, 1.0f};

// Splits 0xRRGGBB into channels from 0 to 1: 0x7A4E2A has red 0x7A, which is 122 / 255 or about
// 0.478.
Vec4 Hex(int rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
Vec4 Alpha(Vec4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// The trunk hangs below v and two tiers of leaves rise above it. The upper tier starts 0.05 * s
// above v, lower than the first tier's tip at 0.13 * s, so no gap shows between them.
void Tree(VectorPainter& p, float u, float v, float s, Vec4 leaf) {
    p.Rect(u - 0.012f * s, v, u + 0.012f * s, v + 0.06f * s, Hex(0x7A4E2A));
    p.Poly({{u - 0.07f * s, v + 0.01f}, {u + 0.07f * s, v + 0.01f}, {u, v - 0.13f * s}}, leaf);
    p.Poly({{u - 0.055f * s, v - 0.05f * s}, {u + 0.055f * s, v - 0.05f * s}, {u, v - 0.17f * s}}, leaf);
}

void Mountain(VectorPainter& p, float u, float v, float w, float h, Vec4 rock, Vec4 snow) {
    p.Poly({{u - w, v}, {u + w, v}, {u, v - h}}, rock);
    // The cap starts at 65% of the height, where the slopes are 35% of w from the middle, so its
    // edges lie on them: w 0.2 and h 0.38 give a half-width of 0.07 and a height of 0.133.
    p.Poly({{u - w * 0.35f, v - h * 0.65f}, {u + w * 0.35f, v - h * 0.65f}, {u, v - h}}, snow);
}

void Meadow(VectorPainter& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0x5CBF4A));
    p.Ellipse(0.36f, 0.72f, 0.3f, 0.16f, Hex(0x4CA83D));
    p.Ellipse(0.7f, 0.68f, 0.24f, 0.14f, Hex(0x6FD35A));
    Tree(p, 0.33f, 0.5f, 1.2f, Hex(0x2F7D32));
    Tree(p, 0.5f, 0.42f, 1.0f, Hex(0x2F7D32));
    Tree(p, 0.66f, 0.52f, 1.3f, Hex(0x276B2A));
    p.Circle(0.42f, 0.7f, 0.02f, Hex(0xFFE27A));
    p.Circle(0.6f, 0.76f, 0.02f, kWhite);
}

void Dunes(VectorPainter& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0xE8C170));
    p.Circle(0.68f, 0.3f, 0.07f, Hex(0xFFE27A));
    p.Ellipse(0.35f, 0.66f, 0.32f, 0.14f, Hex(0xD19A4A));
    p.Ellipse(0.68f, 0.74f, 0.26f, 0.12f, Hex(0xC4873B));
    // A cactus.
    const Vec4 cactus = Hex(0x3E8E41);
    p.RoundRect(0.46f, 0.36f, 0.52f, 0.62f, 6.0f, cactus);
    p.RoundRect(0.39f, 0.44f, 0.44f, 0.54f, 4.0f, cactus);
    // Square joints bridge the gap between each rounded arm and the trunk; this one spans 0.42 to
    // 0.47 and overlaps both.
    p.Rect(0.42f, 0.51f, 0.47f, 0.54f, cactus);
    p.RoundRect(0.54f, 0.4f, 0.59f, 0.5f, 4.0f, cactus);
    p.Rect(0.51f, 0.47f, 0.56f, 0.5f, cactus);
}

void Glacier(VectorPainter& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0xBFE6F5));
    Mountain(p, 0.36f, 0.7f, 0.2f, 0.38f, Hex(0x7FA6C0), kWhite);
    Mountain(p, 0.64f, 0.72f, 0.22f, 0.44f, Hex(0x6A93B0), kWhite);
    p.Ellipse(0.5f, 0.8f, 0.3f, 0.08f, Hex(0xE9F7FD));
}

void Volcano(VectorPainter& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0x5A3A33));
    p.Poly({{0.2f, 0.78f}, {0.8f, 0.78f}, {0.58f, 0.36f}, {0.42f, 0.36f}}, Hex(0x7A4A3A));
    p.Ellipse(0.5f, 0.36f, 0.08f, 0.03f, Hex(0xFF8C1F));
    p.Poly({{0.47f, 0.37f}, {0.53f, 0.37f}, {0.56f, 0.6f}, {0.5f, 0.56f}}, Hex(0xFF5A1F));
    p.Poly({{0.45f, 0.38f}, {0.48f, 0.38f}, {0.38f, 0.62f}, {0.36f, 0.6f}}, Hex(0xFF8C1F));
    p.Circle(0.44f, 0.24f, 0.05f, Hex(0x8A7F7A, 0.8f));
    p.Circle(0.52f, 0.18f, 0.06f, Hex(0x9A8F8A, 0.7f));
}

void Jungle(VectorPainter& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0x2E8B57));
    p.Ellipse(0.62f, 0.7f, 0.16f, 0.08f, Hex(0x3FA9F5));
    const Vec4 leaf = Hex(0x1E6B3C);
    for (float u : {0.34f, 0.52f}) {
        p.Line({u, 0.66f}, {u + 0.03f, 0.38f}, 0.03f, Hex(0x8B5A2B));
        p.Ellipse(u - 0.06f, 0.38f, 0.08f, 0.035f, leaf);
        p.Ellipse(u + 0.1f, 0.38f, 0.08f, 0.035f, leaf);
        p.Ellipse(u + 0.03f, 0.33f, 0.04f, 0.06f, leaf);
    }
    p.Circle(0.72f, 0.46f, 0.06f, Hex(0x4CC74C));
    p.Circle(0.28f, 0.74f, 0.05f, Hex(0x4CC74C));
}

void Castle(VectorPainter& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0x8A7FB8));
    p.Ellipse(0.5f, 0.78f, 0.34f, 0.1f, Hex(0x6F649C));
    const Vec4 stone = Hex(0xC9CED6);
    const Vec4 shade = Hex(0x9BA0A8);
    p.Rect(0.3f, 0.46f, 0.7f, 0.76f, stone);
    for (float u : {0.26f, 0.64f}) {
        p.Rect(u, 0.36f, u + 0.1f, 0.76f, shade);
        p.Poly({{u - 0.01f, 0.36f}, {u + 0.11f, 0.36f}, {u + 0.05f, 0.26f}}, Hex(0x5A4E8C));
    }
    // Four battlements, 0.04 wide, at 0.38, 0.445, 0.51 and 0.575; the last ends at 0.615, short
    // of the right tower at 0.64.
    for (int i = 0; i < 4; ++i) {
        const float u = 0.38f + 0.065f * static_cast<float>(i);
        p.Rect(u, 0.42f, u + 0.04f, 0.46f, stone);
    }
    p.RoundRect(0.45f, 0.6f, 0.55f, 0.76f, 6.0f, Hex(0x5A3A33));
    p.Line({0.5f, 0.46f}, {0.5f, 0.22f}, 0.012f, kDark);
    p.Poly({{0.5f, 0.22f}, {0.62f, 0.26f}, {0.5f, 0.3f}}, kRed);
}

void DrawArea(VectorPainter& p, const SpriteLook& l) {
    p.UseSquare();
    // 23 splits into area 3 and look 2, the volcano in its War look.
    const int area = l.number % 10;
    const int look = l.number / 10;
    // The dark disc reaches 0.06 past the land's 0.44, which leaves an edge for the look's ring.
    p.Circle(0.5f, 0.5f, 0.5f, kDark);
    switch (area) {
    case 0:
        Meadow(p);
        break;
    case 1:
        Dunes(p);
        break;
    case 2:
        Glacier(p);
        break;
    case 3:
        Volcano(p);
        break;
    case 4:
        Jungle(p);
        break;
    default:
        Castle(p);
        break;
    }
    // Light from above.
    p.Ellipse(0.5f, 0.3f, 0.3f, 0.12f, Alpha(kWhite, 0.12f));
    // Comes after the land and the highlight, so that a tint dims both.
    switch (look) {
    case Locked:
        // Fog over land not yet reached.
        p.Circle(0.5f, 0.5f, 0.44f, Hex(0x6B7078, 0.72f));
        p.Ring(0.5f, 0.5f, 0.465f, 0.05f, Hex(0x9BA0A8));
        break;
    case War:
        p.Circle(0.5f, 0.5f, 0.44f, Hex(0xE63333, 0.14f));
        p.Ring(0.5f, 0.5f, 0.465f, 0.06f, kRed);
        break;
    case Taken:
        p.Ring(0.5f, 0.5f, 0.465f, 0.06f, kGold);
        p.Ring(0.5f, 0.5f, 0.43f, 0.012f, kGoldDark);
        break;
    default:
        p.Ring(0.5f, 0.5f, 0.465f, 0.04f, kWhite);
        break;
    }
}

// The end of the last area's bar: the crown of the whole map.
void DrawCrown(VectorPainter& p, const SpriteLook&) {
    p.UseSquare();
    p.Circle(0.5f, 0.5f, 0.5f, kDark);
    p.Circle(0.5f, 0.5f, 0.44f, Hex(0x5A4E8C));
    p.Poly({{0.24f, 0.66f},
            {0.76f, 0.66f},
            {0.8f, 0.34f},
            {0.64f, 0.5f},
            {0.5f, 0.28f},
            {0.36f, 0.5f},
            {0.2f, 0.34f}},
           kGold);
    p.Rect(0.24f, 0.66f, 0.76f, 0.74f, kGoldDark);
    // The balls sit on the three points of the crown's outline. The exact comparison holds because
    // u comes from the same literal 0.5f.
    for (float u : {0.2f, 0.5f, 0.8f})
        p.Circle(u, u == 0.5f ? 0.28f : 0.34f, 0.04f, kGold);
    p.Circle(0.5f, 0.58f, 0.04f, kRed);
    p.Ring(0.5f, 0.5f, 0.465f, 0.04f, kGold);
}
} // namespace

void Register() {
    auto& icons = engine::SpriteIcons::Get();
    icons.Define("map_area", DrawArea);
    icons.Define("map_crown", DrawCrown);
    for (int k = 0; k < kAreas; ++k) {
        const std::string name = "map_area_" + std::to_string(k);
        // For area 3 this entry carries the number 3, and the three below it 13, 23 and 33.
        icons.Register(name, {"map_area", kWhite, k + 10 * Plain, 0});
        icons.Register(name + "_locked", {"map_area", kWhite, k + 10 * Locked, 0});
        icons.Register(name + "_war", {"map_area", kWhite, k + 10 * War, 0});
        icons.Register(name + "_taken", {"map_area", kWhite, k + 10 * Taken, 0});
    }
    icons.Register("map_crown", {"map_crown", kWhite, 0, 0});
}

} // namespace MapSprites
