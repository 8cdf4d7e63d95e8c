/*
 * Draws the talent pictures from vector shapes and registers them by name. Positions are fractions
 * of the sprite's box with v growing downwards, so 0.5, 0.5 is the centre. Each talent starts with
 * a coloured medallion, then puts engine drawings on it and sometimes a corner badge with a sign
 * of its own. Later shapes cover earlier ones, so the order of calls inside a drawing matters.
 */
#include "app/TalentSprites.h"

#include <string>

#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"

namespace TalentSprites {

namespace {
using engine::SpriteLook;
using engine::Vec2;
using engine::Vec4;
using engine::VectorPainter;

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kDark{0.08f, 0.09f, 0.12f, 1.0f};
const Vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};

// Splits 0xRRGGBB into fractions of 255 and makes the colour opaque: 0xFF8C1F gives about 1.0,
// 0.55, 0.12.
Vec4 Hex(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}
// Scales the colour but not its alpha, so a factor below 1 darkens without making it see-through.
Vec4 Shade(Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Multiplies the alpha already there, so repeated calls add up: 0.5 twice leaves a quarter.
Vec4 Alpha(Vec4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// A drawing of the engine's set inside part of the box.
void Inner(VectorPainter& p, const std::string& drawing, float u0, float v0, float u1, float v1,
           Vec4 accent = kWhite) {
    // The inner painter gets the parent's list, so its shapes join the same picture in call order.
    // P turns the fractions of the parent's box into the new corners.
    VectorPainter sub(p.List(), p.P(u0, v0), p.P(u1, v1), kWhite, p.UnitPixels());
    sub.UseSquare();
    engine::SpriteIcons::Get().DrawLook(sub, SpriteLook{drawing, accent, 0, 0});
}

// The round medallion every talent sits on: a dark rim, the talent's colour, a light top.
void Medallion(VectorPainter& p, Vec4 c) {
    p.UseSquare();
    // Lies slightly low as a shadow: its bottom edge reaches 1.02 against the rim's 0.98, so a
    // thin strip shows beneath.
    p.Circle(0.5f, 0.53f, 0.49f, Alpha(kDark, 0.5f));
    // The rim is this larger, darker disc showing 0.05 wide round the next one.
    p.Circle(0.5f, 0.5f, 0.48f, Shade(c, 0.55f));
    p.Circle(0.5f, 0.5f, 0.43f, c);
    p.Ellipse(0.5f, 0.33f, 0.3f, 0.16f, Alpha(kWhite, 0.18f));
}

// A small badge at the bottom right carrying a second sign.
void Corner(VectorPainter& p, Vec4 c) {
    // The dark disc shows as an outline 0.025 wide. Signs drawn in the badge are placed around the
    // same centre, 0.76.
    p.Circle(0.76f, 0.76f, 0.17f, kDark);
    p.Circle(0.76f, 0.76f, 0.145f, c);
}

// A short arrow whose head meets (cu, cv): up or down, `s` half its width.
void Arrow(VectorPainter& p, float cu, float cv, float s, bool up, Vec4 c) {
    // Up is negative because v grows downwards. With cv 0.74, s 0.09 and up, the tip is at 0.65
    // and the shaft ends at 0.821.
    const float d = up ? -1.0f : 1.0f;
    p.Poly({{cu - s, cv}, {cu + s, cv}, {cu, cv + d * s}}, c);
    // The shaft runs from the head's base away from the tip; the two cases keep the smaller v
    // first.
    if (up)
        p.Rect(cu - s * 0.4f, cv, cu + s * 0.4f, cv + s * 0.9f, c);
    else
        p.Rect(cu - s * 0.4f, cv - s * 0.9f, cu + s * 0.4f, cv, c);
}

void DrawAttack(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0xE63333));
    Inner(p, "sword", 0.2f, 0.18f, 0.8f, 0.78f);
}

void DrawHp(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x3FB24A));
    Inner(p, "heart", 0.2f, 0.2f, 0.8f, 0.8f, Hex(0xFF5A6E));
    // Two bars crossing at 0.5, 0.48 make a white plus on the heart.
    p.Rect(0.46f, 0.36f, 0.54f, 0.6f, kWhite);
    p.Rect(0.38f, 0.44f, 0.62f, 0.52f, kWhite);
}

void DrawAttackSpeed(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0xFF8C1F));
    Inner(p, "sword", 0.14f, 0.14f, 0.72f, 0.72f);
    // The sword's box runs to 0.72 while the badge begins at 0.59, so the badge is drawn later to
    // lie on top.
    Corner(p, Hex(0xFFE066));
    Inner(p, "bolt", 0.64f, 0.64f, 0.88f, 0.88f, kDark);
}

void DrawGoldEarn(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0xC77A0D));
    Inner(p, "coin", 0.18f, 0.18f, 0.74f, 0.74f);
    Corner(p, Hex(0x4CC74C));
    // Base 0.74 here and 0.78 for the downward arrow of the upgrade cost mirror each other about
    // the badge's centre.
    Arrow(p, 0.76f, 0.74f, 0.09f, true, kWhite);
}

void DrawUpgradeCost(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x4080F2));
    Inner(p, "uparrow", 0.16f, 0.14f, 0.72f, 0.7f, Hex(0x4CC74C));
    Corner(p, kGold);
    Arrow(p, 0.76f, 0.78f, 0.09f, false, Hex(0xE63333));
}

void DrawBoom(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x5A5F73));
    Inner(p, "bomb", 0.18f, 0.18f, 0.82f, 0.82f);
    // Drawn last, so the spark lies over the bomb's upper right.
    p.Star(0.74f, 0.24f, 0.12f, 0.05f, 8, kGold);
}

void DrawMelee(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x8A5A34));
    Inner(p, "hammer", 0.18f, 0.18f, 0.82f, 0.82f);
}

void DrawRange(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x20A99A));
    Inner(p, "gun", 0.16f, 0.2f, 0.84f, 0.8f);
}

void DrawBerserk(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x8E1F2E));
    // Drawn before the skull and wider than its box (0.36 against 0.26 from the centre), so the
    // points show round it.
    p.Star(0.5f, 0.52f, 0.36f, 0.24f, 10, Alpha(Hex(0xFF8C1F), 0.85f));
    Inner(p, "skull", 0.24f, 0.24f, 0.76f, 0.76f);
}

void DrawCrowded(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x9E59E6));
    // The two tinted figures come first, since the larger middle one overlaps both.
    Inner(p, "person", 0.08f, 0.3f, 0.48f, 0.7f, Hex(0xD8C2F5));
    Inner(p, "person", 0.52f, 0.3f, 0.92f, 0.7f, Hex(0xD8C2F5));
    Inner(p, "person", 0.24f, 0.2f, 0.76f, 0.74f);
}

void DrawMaxEnergy(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x1A73E0));
    Inner(p, "bolt", 0.18f, 0.16f, 0.74f, 0.72f, Hex(0x59D9FF));
    Corner(p, Hex(0x4CC74C));
    // The bars cross at the badge's centre, 0.16 long and 0.05 thick, forming a plus.
    p.Rect(0.735f, 0.68f, 0.785f, 0.84f, kWhite);
    p.Rect(0.68f, 0.735f, 0.84f, 0.785f, kWhite);
}

void DrawSpeedEnergy(VectorPainter& p, const SpriteLook&) {
    Medallion(p, Hex(0x20C9B0));
    Inner(p, "bolt", 0.22f, 0.16f, 0.78f, 0.72f, Hex(0xFFE066));
    for (int i = 0; i < 3; ++i) {
        // Three streaks at heights 0.36, 0.48 and 0.60, beside the bolt's left edge.
        const float v = 0.36f + 0.12f * static_cast<float>(i);
        p.Line({0.14f, v}, {0.3f, v}, 0.035f, Alpha(kWhite, 0.9f));
    }
    Corner(p, kDark);
    Inner(p, "clock", 0.64f, 0.64f, 0.88f, 0.88f);
}

// The roulette's highlight: a bright gold ring with a soft glow round it.
void DrawHighlight(VectorPainter& p, const SpriteLook&) {
    // There is no medallion here to set the square, so it is set directly. The middle gets only a
    // quarter-opaque glow, which lets a picture underneath show through.
    p.UseSquare();
    p.Circle(0.5f, 0.5f, 0.5f, Alpha(kGold, 0.25f));
    p.Ring(0.5f, 0.5f, 0.44f, 0.06f, kGold);
    // A thinner white ring at the same radius lies over the gold one as its shine.
    p.Ring(0.5f, 0.5f, 0.44f, 0.02f, Alpha(kWhite, 0.9f));
}
} // namespace

void Register() {
    auto& icons = engine::SpriteIcons::Get();
    // A new talent picture needs a row here; its function must have this exact signature.
    const struct {
        const char* name;
        void (*draw)(VectorPainter&, const SpriteLook&);
    } talents[] = {
        {"talent_attack", DrawAttack},
        {"talent_hp", DrawHp},
        {"talent_attackspeed", DrawAttackSpeed},
        {"talent_goldearn", DrawGoldEarn},
        {"talent_upgradecost", DrawUpgradeCost},
        {"talent_boom", DrawBoom},
        {"talent_melee", DrawMelee},
        {"talent_range", DrawRange},
        {"talent_berserk", DrawBerserk},
        {"talent_crowded", DrawCrowded},
        {"talent_maxenergy", DrawMaxEnergy},
        {"talent_speedenergy", DrawSpeedEnergy},
    };
    for (const auto& t : talents) {
        // Define ties the name to the drawing function; Register then adds a sprite of that name
        // whose look refers to the drawing. The functions ignore the look passed in, so the white
        // accent does not change their colours.
        icons.Define(t.name, t.draw);
        icons.Register(t.name, {t.name, kWhite, 0, 0});
    }
    icons.Define("talent_highlight", DrawHighlight);
    icons.Register("talent_highlight", {"talent_highlight", kWhite, 0, 0});
}

} // namespace TalentSprites
