#include "app/RewardSprites.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/TalentSprites.h"
#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"

namespace RewardSprites {

namespace {
using engine::SpriteLook;
using engine::Vec2;
using engine::Vec4;
using engine::VectorPainter;

constexpr float kTau = 6.2831853f;
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kDark{0.08f, 0.09f, 0.12f, 1.0f};
const Vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Vec4 kGoldDark{0.78f, 0.48f, 0.05f, 1.0f};
const Vec4 kRimPurple{0.2f, 0.1f, 0.32f, 1.0f};
const Vec4 kRed{0.9f, 0.2f, 0.2f, 1.0f};
const Vec4 kEpic{0.62f, 0.35f, 0.9f, 1.0f};

Vec4 Shade(Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Vec4 Alpha(Vec4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
Vec4 Mix(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * t;
}
Vec4 Hex(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}
// A point at `turns` clockwise from 12 o'clock, `r` from the box centre.
Vec2 Polar(float turns, float r) {
    return {0.5f + r * std::sin(turns * kTau), 0.5f - r * std::cos(turns * kTau)};
}

// A drawing of the engine's set inside part of the box.
void Inner(VectorPainter& p, const std::string& drawing, float u0, float v0, float u1, float v1,
           Vec4 accent) {
    VectorPainter sub(p.List(), p.P(u0, v0), p.P(u1, v1), kWhite, p.UnitPixels());
    sub.UseSquare();
    engine::SpriteIcons::Get().DrawLook(sub, SpriteLook{drawing, accent, 0, 0});
}

// One eighth of the wheel, centred on 12 o'clock: the slot's colour, lighter towards the rim, with
// dark seams along its edges. The wheel turns the eight copies into place.
void DrawSector(VectorPainter& p, const SpriteLook& l) {
    p.UseSquare();
    const float half = 1.0f / 16.0f;
    p.Pie(0.5f, 0.5f, 0.5f, 0.5f, -half, half, Shade(l.accent, 0.72f));
    p.Pie(0.5f, 0.5f, 0.49f, 0.49f, -half + 0.002f, half - 0.002f, Mix(l.accent, kWhite, 0.18f));
    p.Pie(0.5f, 0.5f, 0.36f, 0.36f, -half + 0.002f, half - 0.002f, l.accent);
    p.Pie(0.5f, 0.5f, 0.2f, 0.2f, -half + 0.002f, half - 0.002f, Shade(l.accent, 0.85f));
    for (float edge : {-half, half})
        p.Line(Polar(edge, 0.02f), Polar(edge, 0.5f), 0.012f, Alpha(kDark, 0.55f));
}

// The rim behind the sectors: a purple and gold band with sixteen bulbs, every other one lit by phase.
void DrawRim(VectorPainter& p, const SpriteLook& l) {
    p.UseSquare();
    p.Circle(0.5f, 0.52f, 0.5f, Alpha(kDark, 0.45f));
    p.Circle(0.5f, 0.5f, 0.5f, kGoldDark);
    p.Circle(0.5f, 0.5f, 0.485f, kRimPurple);
    p.Ring(0.5f, 0.5f, 0.467f, 0.006f, Alpha(kGold, 0.8f));
    p.Circle(0.5f, 0.5f, 0.452f, kGoldDark);
    p.Circle(0.5f, 0.5f, 0.445f, kDark);
    const int bulbs = 16;
    for (int i = 0; i < bulbs; ++i) {
        const Vec2 c = Polar((static_cast<float>(i) + 0.5f) / bulbs, 0.4685f);
        const bool lit = (i + l.number) % 2 == 0;
        if (lit) p.Circle(c.x, c.y, 0.03f, Alpha(Hex(0xFFF2A8), 0.35f));
        p.Circle(c.x, c.y, 0.0135f, lit ? Hex(0xFFF7CC) : Hex(0xB36B12));
        if (lit) p.Circle(c.x - 0.004f, c.y - 0.004f, 0.005f, kWhite);
    }
}

// The hub over the middle: a gold boss with a star.
void DrawHub(VectorPainter& p, const SpriteLook&) {
    p.UseSquare();
    p.Circle(0.5f, 0.53f, 0.47f, Alpha(kDark, 0.4f));
    p.Circle(0.5f, 0.5f, 0.46f, kGoldDark);
    p.Circle(0.5f, 0.5f, 0.4f, kGold);
    p.Circle(0.5f, 0.44f, 0.3f, Alpha(kWhite, 0.22f));
    p.Circle(0.5f, 0.5f, 0.28f, kRimPurple);
    p.Star(0.5f, 0.5f, 0.22f, 0.1f, 5, kGold);
}

// The pointer at the top of the wheel: a red drop with its tip down, on a gold pin.
void DrawPointer(VectorPainter& p, const SpriteLook&) {
    p.UseSquare();
    p.Circle(0.5f, 0.3f, 0.27f, kDark);
    p.Poly({{0.25f, 0.38f}, {0.75f, 0.38f}, {0.5f, 0.99f}}, kDark);
    p.Circle(0.5f, 0.3f, 0.23f, kRed);
    p.Poly({{0.29f, 0.38f}, {0.71f, 0.38f}, {0.5f, 0.92f}}, kRed);
    p.Poly({{0.44f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.8f}}, Alpha(kWhite, 0.3f));
    p.Circle(0.5f, 0.3f, 0.11f, kGoldDark);
    p.Circle(0.5f, 0.29f, 0.08f, kGold);
}

// A pile of 1 ... 4 coins: the bigger the gold slot, the bigger the pile.
void DrawCoinPile(VectorPainter& p, const SpriteLook& l) {
    p.UseSquare();
    struct Coin {
        float u, v, size;
    };
    std::vector<Coin> coins;
    switch (l.number) {
    case 1:
        coins = {{0.5f, 0.5f, 0.62f}};
        break;
    case 2:
        coins = {{0.38f, 0.56f, 0.52f}, {0.62f, 0.44f, 0.52f}};
        break;
    case 3:
        coins = {{0.3f, 0.62f, 0.46f}, {0.7f, 0.62f, 0.46f}, {0.5f, 0.36f, 0.46f}};
        break;
    default:
        coins = {{0.3f, 0.66f, 0.42f},
                 {0.7f, 0.66f, 0.42f},
                 {0.3f, 0.34f, 0.42f},
                 {0.7f, 0.34f, 0.42f},
                 {0.5f, 0.5f, 0.46f}};
        break;
    }
    for (const Coin& c : coins)
        Inner(p, "coin", c.u - c.size * 0.5f, c.v - c.size * 0.5f, c.u + c.size * 0.5f, c.v + c.size * 0.5f,
              kWhite);
}

void DrawGems(VectorPainter& p, const SpriteLook&) {
    p.UseSquare();
    Inner(p, "gem", 0.06f, 0.3f, 0.5f, 0.74f, kWhite);
    Inner(p, "gem", 0.5f, 0.3f, 0.94f, 0.74f, kWhite);
    Inner(p, "gem", 0.22f, 0.1f, 0.78f, 0.66f, kWhite);
}

// The epic box: the chest in the epic colour with a sparkle.
void DrawEpicBox(VectorPainter& p, const SpriteLook&) {
    p.UseSquare();
    p.Circle(0.5f, 0.55f, 0.45f, Alpha(kEpic, 0.3f));
    Inner(p, "chest", 0.08f, 0.14f, 0.92f, 0.98f, kEpic);
    p.Star(0.8f, 0.18f, 0.14f, 0.04f, 4, kWhite);
    p.Star(0.2f, 0.3f, 0.08f, 0.025f, 4, kWhite);
}

// The doubled badge: a red burst with a light rim.
void DrawBurst(VectorPainter& p, const SpriteLook& l) {
    p.UseSquare();
    p.Star(0.5f, 0.5f, 0.5f, 0.4f, 16, kWhite);
    p.Star(0.5f, 0.5f, 0.46f, 0.36f, 16, l.accent);
    p.Circle(0.5f, 0.46f, 0.3f, Alpha(kWhite, 0.15f));
}
} // namespace

void Register() {
    auto& icons = engine::SpriteIcons::Get();
    icons.Define("wheel_sector", DrawSector);
    icons.Define("wheel_rim", DrawRim);
    icons.Define("wheel_hub", DrawHub);
    icons.Define("wheel_pointer", DrawPointer);
    icons.Define("wheel_coin_pile", DrawCoinPile);
    icons.Define("wheel_gem_pile", DrawGems);
    icons.Define("wheel_epic_chest", DrawEpicBox);
    icons.Define("reward_burst", DrawBurst);

    const int sectors[8] = {0xE63333, 0x4080F2, 0x4CC74C, 0x9E59E6, 0xFF8C1F, 0x20C9B0, 0xFF6FB0, 0xFFC729};
    for (int k = 0; k < 8; ++k)
        icons.Register("wheel_sector_" + std::to_string(k), {"wheel_sector", Hex(sectors[k]), 0, 0});
    for (int phase = 0; phase < 2; ++phase)
        icons.Register("wheel_rim_" + std::to_string(phase), {"wheel_rim", kWhite, phase, 0});
    for (int pile = 1; pile <= 4; ++pile)
        icons.Register("wheel_gold_" + std::to_string(pile), {"wheel_coin_pile", kWhite, pile, 0});
    icons.Register("wheel_gems", {"wheel_gem_pile", kWhite, 0, 0});
    icons.Register("wheel_epic_box", {"wheel_epic_chest", kWhite, 0, 0});
    icons.Register("wheel_hub", {"wheel_hub", kWhite, 0, 0});
    icons.Register("wheel_pointer", {"wheel_pointer", kWhite, 0, 0});
    icons.Register("reward_burst_red", {"reward_burst", kRed, 0, 0});

    // --- other reward screens' drawings below this line ---
    TalentSprites::Register();
}

} // namespace RewardSprites
