/*
 * Draws the game's small icons as vector shapes and picks one for a sprite from the words in its
 * name. The drawing functions work in a box running from 0 to 1 with y growing downwards, and
 * paint back to front, so later shapes cover earlier ones. Register hands these functions to the
 * shared SpriteIcons under short names and installs NameRule, which turns a name's words into a
 * SpriteLook: drawing, number, accent and angle. Some drawing functions read those fields back, so
 * the strings in the word tables, NameRule and Register have to agree. main calls Register first,
 * before the window or an engine exists.
 */
#include "app/GameSprites.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"

namespace GameSprites {

namespace {

using engine::SpriteIcons;
using engine::SpriteLook;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::VectorPainter;
namespace math = engine::math;

// Palette.
const Vec4 kGold{1.0f, 0.78f, 0.16f, 1}, kGoldDark{0.78f, 0.48f, 0.05f, 1};
const Vec4 kGem{0.35f, 0.85f, 1.0f, 1}, kGemDark{0.1f, 0.45f, 0.88f, 1};
const Vec4 kRed{0.9f, 0.2f, 0.2f, 1}, kGreen{0.3f, 0.78f, 0.3f, 1}, kBlue{0.25f, 0.5f, 0.95f, 1};
const Vec4 kPurple{0.62f, 0.35f, 0.9f, 1}, kOrange{1.0f, 0.55f, 0.12f, 1}, kGrey{0.6f, 0.62f, 0.66f, 1};
// kWhite has a second job: as an accent it means "no tint given". The chest, arrow, flag, pin and
// person compare against it exactly and then use their own colour, so changing its value also
// means changing the Vec4(1.0f) resets in NameRule.
const Vec4 kWhite{1, 1, 1, 1}, kDark{0.16f, 0.16f, 0.2f, 1}, kSteel{0.78f, 0.82f, 0.88f, 1};
const Vec4 kWood{0.6f, 0.38f, 0.18f, 1}, kPink{1.0f, 0.58f, 0.72f, 1}, kSkin{1.0f, 0.84f, 0.68f, 1};
const Vec4 kBone{0.95f, 0.93f, 0.86f, 1};

// Scales the brightness and leaves the opacity alone. Factors above 1 lighten, with each channel
// capped at 1: gold at 1.5 would be 1, 1, 0.24 rather than 1.5, 1.17, 0.24.
Vec4 Shade(const Vec4& c, float k) {
    return {glm::min(Vec3(c) * k, Vec3(1.0f)), c.a};
}
// Multiplies the opacity the colour already has instead of replacing it, so a half-transparent
// colour at 0.5 ends up at a quarter.
Vec4 Alpha(const Vec4& c, float a) {
    return {Vec3(c), c.a * a};
}

// Rotation of box coordinates about the centre, in turns.
Vec2 Turn(Vec2 p, float turns) {
    // One whole turn is 1. With y pointing down, positive turns go clockwise on screen: the point
    // (0.9, 0.5) turned by 0.25 lands on (0.5, 0.9), so what pointed right now points down.
    float a = turns * 2.0f * math::kPi, c = std::cos(a), s = std::sin(a);
    Vec2 d = p - Vec2(0.5f);
    return Vec2(0.5f) + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}
// Turns the corners one by one and keeps their order, so the outline stays the same polygon.
// Shapes can thus be written upright, where their numbers are easy to read, and tilted at the end.
std::vector<Vec2> Turned(std::initializer_list<Vec2> pts, float turns) {
    std::vector<Vec2> out;
    for (Vec2 p : pts)
        out.push_back(Turn(p, turns));
    return out;
}

// --- icons (a centred square) --------------------------------------------------------------------

void DrawCoin(VectorPainter& p, const SpriteLook&) {
    // The rim is centred a little lower than the face, which leaves 0.03 of dark gold showing at
    // the top and 0.09 at the bottom and makes the coin look thick.
    p.Circle(0.5f, 0.5f, 0.47f, kGoldDark);
    p.Circle(0.5f, 0.47f, 0.41f, kGold);
    p.Ring(0.5f, 0.47f, 0.31f, 0.04f, Shade(kGoldDark, 1.15f));
    p.Label(0.5f, 0.48f, 0.44f, "$", kGoldDark);
}

void DrawGem(VectorPainter& p, const SpriteLook&) {
    p.Poly({{0.14f, 0.38f}, {0.32f, 0.16f}, {0.68f, 0.16f}, {0.86f, 0.38f}}, kGem);
    p.Poly({{0.14f, 0.38f}, {0.86f, 0.38f}, {0.5f, 0.88f}}, kGemDark);
    // Goes over the dark lower half and covers only its middle, from 0.32 to 0.68 at the top edge,
    // so a dark facet stays visible on both sides.
    p.Poly({{0.32f, 0.38f}, {0.68f, 0.38f}, {0.5f, 0.88f}}, Shade(kGem, 0.85f));
    p.Poly({{0.34f, 0.2f}, {0.48f, 0.2f}, {0.4f, 0.34f}}, Alpha(kWhite, 0.7f));
}

void DrawStar(VectorPainter& p, const SpriteLook&) {
    // The same star twice, the larger dark one first; what the smaller one leaves uncovered is the
    // outline.
    p.Star(0.5f, 0.54f, 0.5f, 0.24f, 5, kGoldDark);
    p.Star(0.5f, 0.54f, 0.42f, 0.19f, 5, kGold);
}

// Shared by the locked and unlocked icons, which differ only in the shackle. The shackle has to
// come before the body, because the body hides its lower ends.
void DrawLockBody(VectorPainter& p, bool open) {
    if (open) {
        // The open shackle sits further right and higher than the closed one and gets no straight
        // legs.
        p.Arc(0.62f, 0.34f, 0.17f, 0.8f, 1.25f, 0.08f, kSteel);
    } else {
        p.Arc(0.5f, 0.42f, 0.2f, 0.75f, 1.25f, 0.09f, kSteel);
        // The legs carry the arc down into the body. They match its ends: radius 0.2 with a width
        // of 0.09 around x 0.5 gives about 0.255 to 0.345 on the left and 0.655 to 0.745 on the
        // right. They reach 0.5 while the body starts at 0.46, so no gap shows.
        p.Rect(0.26f, 0.41f, 0.345f, 0.5f, kSteel);
        p.Rect(0.655f, 0.41f, 0.74f, 0.5f, kSteel);
    }
    p.RoundRect(0.18f, 0.46f, 0.82f, 0.92f, p.L(0.08f), kGoldDark);
    p.RoundRect(0.21f, 0.48f, 0.79f, 0.88f, p.L(0.06f), kGold);
    p.Circle(0.5f, 0.63f, 0.07f, kDark);
    p.Rect(0.475f, 0.65f, 0.525f, 0.78f, kDark);
}
void DrawLock(VectorPainter& p, const SpriteLook&) {
    DrawLockBody(p, false);
}
void DrawUnlock(VectorPainter& p, const SpriteLook&) {
    DrawLockBody(p, true);
}

void DrawHeart(VectorPainter& p, const SpriteLook&) {
    p.Circle(0.32f, 0.38f, 0.21f, kRed);
    p.Circle(0.68f, 0.38f, 0.21f, kRed);
    // The triangle's top edge lies at 0.44, inside the two circles, so the three red shapes merge
    // into one outline without a seam.
    p.Poly({{0.12f, 0.44f}, {0.88f, 0.44f}, {0.5f, 0.9f}}, kRed);
    p.Circle(0.3f, 0.33f, 0.07f, Alpha(kWhite, 0.55f));
}

void DrawSword(VectorPainter& p, const SpriteLook&) {
    // An eighth of a turn is 45 degrees clockwise. The blade is written upright and its tip at
    // (0.5, 0.04) ends up near (0.83, 0.17), in the upper right corner.
    const float t = 0.125f;
    p.Poly(Turned({{0.5f, 0.04f}, {0.565f, 0.14f}, {0.565f, 0.62f}, {0.435f, 0.62f}, {0.435f, 0.14f}}, t),
           kSteel);
    p.Poly(Turned({{0.5f, 0.08f}, {0.53f, 0.14f}, {0.53f, 0.6f}, {0.5f, 0.6f}}, t), Alpha(kWhite, 0.6f));
    p.Poly(Turned({{0.3f, 0.61f}, {0.7f, 0.61f}, {0.7f, 0.68f}, {0.3f, 0.68f}}, t), kGoldDark);
    p.Poly(Turned({{0.455f, 0.68f}, {0.545f, 0.68f}, {0.545f, 0.86f}, {0.455f, 0.86f}}, t), kWood);
    // A circle looks the same after a turn, so only its centre is turned: (0.5, 0.9) becomes about
    // (0.22, 0.78). Any part added to the sword needs the same t, or it comes away from the blade.
    Vec2 pommel = Turn({0.5f, 0.9f}, t);
    p.Circle(pommel.x, pommel.y, 0.055f, kGold);
}

void DrawHammer(VectorPainter& p, const SpriteLook&) {
    const float t = 0.125f;
    p.Poly(Turned({{0.455f, 0.3f}, {0.545f, 0.3f}, {0.545f, 0.94f}, {0.455f, 0.94f}}, t), kWood);
    // The whole head in darker steel; the next polygon repeats its first 0.08 in plain steel as a
    // lit edge.
    p.Poly(Turned({{0.22f, 0.1f}, {0.78f, 0.1f}, {0.78f, 0.38f}, {0.22f, 0.38f}}, t), Shade(kSteel, 0.8f));
    p.Poly(Turned({{0.22f, 0.1f}, {0.78f, 0.1f}, {0.78f, 0.18f}, {0.22f, 0.18f}}, t), kSteel);
}

void DrawBomb(VectorPainter& p, const SpriteLook&) {
    p.Poly(Turned({{0.56f, 0.14f}, {0.7f, 0.14f}, {0.7f, 0.3f}, {0.56f, 0.3f}}, 0.125f), kGrey);
    p.Circle(0.45f, 0.6f, 0.34f, kDark);
    p.Circle(0.34f, 0.5f, 0.08f, Alpha(kWhite, 0.35f));
    p.Line({0.7f, 0.2f}, {0.8f, 0.12f}, 0.03f, kWood);
    p.Star(0.82f, 0.1f, 0.11f, 0.045f, 6, kOrange);
    p.Circle(0.82f, 0.1f, 0.035f, kGold);
}

void DrawGun(VectorPainter& p, const SpriteLook&) {
    p.RoundRect(0.1f, 0.3f, 0.88f, 0.48f, p.L(0.03f), Shade(kSteel, 0.55f));
    p.Rect(0.12f, 0.31f, 0.86f, 0.36f, Alpha(kWhite, 0.25f));
    p.Poly({{0.52f, 0.44f}, {0.76f, 0.44f}, {0.72f, 0.88f}, {0.5f, 0.88f}}, kWood);
    p.Ring(0.47f, 0.55f, 0.07f, 0.03f, Shade(kSteel, 0.55f));
    p.Rect(0.8f, 0.24f, 0.85f, 0.3f, Shade(kSteel, 0.55f));
}

void DrawKunai(VectorPainter& p, const SpriteLook&) {
    const float t = 0.125f;
    p.Poly(Turned({{0.5f, 0.04f}, {0.63f, 0.36f}, {0.5f, 0.56f}, {0.37f, 0.36f}}, t), Shade(kSteel, 0.75f));
    p.Poly(Turned({{0.5f, 0.08f}, {0.56f, 0.36f}, {0.5f, 0.5f}}, t), Alpha(kWhite, 0.5f));
    p.Poly(Turned({{0.46f, 0.55f}, {0.54f, 0.55f}, {0.54f, 0.8f}, {0.46f, 0.8f}}, t), kDark);
    // As with the sword's pommel, turning the centre is enough for a ring. The handle ends at 0.8
    // and the ring's outer edge begins near there, so the two touch.
    Vec2 ring = Turn({0.5f, 0.88f}, t);
    p.Ring(ring.x, ring.y, 0.06f, 0.025f, kDark);
}

void DrawShuriken(VectorPainter& p, const SpriteLook&) {
    // The inner radius sets how slim the points are: 0.15 against 0.48 gives four narrow blades,
    // while the gear below uses 0.37 against 0.48 for stubby teeth.
    p.Star(0.5f, 0.5f, 0.48f, 0.15f, 4, Shade(kSteel, 0.7f));
    p.Star(0.5f, 0.5f, 0.4f, 0.11f, 4, kSteel);
    p.Circle(0.5f, 0.5f, 0.07f, kDark);
}

void DrawShield(VectorPainter& p, const SpriteLook&) {
    p.Poly({{0.14f, 0.12f}, {0.86f, 0.12f}, {0.86f, 0.5f}, {0.5f, 0.92f}, {0.14f, 0.5f}}, kSteel);
    p.Poly({{0.2f, 0.18f}, {0.8f, 0.18f}, {0.8f, 0.49f}, {0.5f, 0.84f}, {0.2f, 0.49f}}, kBlue);
    // The stripe stops at 0.78 because the blue field narrows towards its point: at x 0.45 its
    // lower edge is at about 0.78, so a longer stripe would run over the steel border.
    p.Poly({{0.45f, 0.18f}, {0.55f, 0.18f}, {0.55f, 0.78f}, {0.45f, 0.78f}}, Alpha(kWhite, 0.35f));
}

void DrawChest(VectorPainter& p, const SpriteLook& l) {
    // An accent colours the wood only; the bands and the clasp stay gold. NameRule leaves a colour
    // word's accent on chests, so the words "chest" and "epic" give a purple one.
    Vec4 wood = l.accent == kWhite ? kWood : Shade(l.accent, 0.8f);
    p.RoundRect(0.08f, 0.42f, 0.92f, 0.9f, p.L(0.05f), Shade(wood, 0.85f));
    // The lid rounds its upper corners only, so that it sits flat on the box. It reaches 0.46,
    // past the box's top at 0.42, and the gold band drawn later covers the joint.
    p.RoundRect(0.08f, 0.18f, 0.92f, 0.46f, p.L(0.14f), wood, ImDrawFlags_RoundCornersTop);
    p.Rect(0.2f, 0.18f, 0.28f, 0.9f, kGoldDark);
    p.Rect(0.72f, 0.18f, 0.8f, 0.9f, kGoldDark);
    p.Rect(0.08f, 0.43f, 0.92f, 0.48f, kGoldDark);
    p.RoundRect(0.43f, 0.38f, 0.57f, 0.56f, p.L(0.02f), kGold);
    p.Circle(0.5f, 0.46f, 0.025f, kDark);
}

// A round button face: a darker rim below, the face a little raised.
void Disc(VectorPainter& p, Vec4 colour, float rim = 0.75f) {
    // The rim shows 0.02 at the top and 0.06 at the bottom. The face's centre is therefore y 0.48,
    // not 0.5, and symbols put on a disc should be centred there, as the cross, the pause bars and
    // the plus are.
    p.Circle(0.5f, 0.5f, 0.46f, Shade(colour, rim));
    p.Circle(0.5f, 0.48f, 0.42f, colour);
}

void DrawClose(VectorPainter& p, const SpriteLook&) {
    Disc(p, kRed);
    p.Line({0.32f, 0.3f}, {0.68f, 0.66f}, 0.1f, kWhite);
    p.Line({0.68f, 0.3f}, {0.32f, 0.66f}, 0.1f, kWhite);
}

void DrawArrow(VectorPainter& p, const SpriteLook& l) {
    Vec4 c = l.accent == kWhite ? Vec4(0.97f, 0.97f, 0.97f, 1) : l.accent;
    // The shaft runs to 0.56 while the head starts at 0.5. The overlap keeps a seam from opening
    // between the two polygons when they are turned.
    p.Poly(Turned({{0.12f, 0.4f}, {0.56f, 0.4f}, {0.56f, 0.6f}, {0.12f, 0.6f}}, l.angle), c);
    p.Poly(Turned({{0.5f, 0.16f}, {0.9f, 0.5f}, {0.5f, 0.84f}}, l.angle), c);
}

// A drawing of its own rather than a turned DrawArrow: it is green whatever the accent and has a
// darker outline, made by drawing a larger head and shaft first.
void DrawUpArrow(VectorPainter& p, const SpriteLook&) {
    p.Poly({{0.5f, 0.06f}, {0.92f, 0.5f}, {0.08f, 0.5f}}, Shade(kGreen, 0.8f));
    p.Poly({{0.32f, 0.48f}, {0.68f, 0.48f}, {0.68f, 0.92f}, {0.32f, 0.92f}}, Shade(kGreen, 0.8f));
    p.Poly({{0.5f, 0.14f}, {0.82f, 0.47f}, {0.18f, 0.47f}}, kGreen);
    p.Poly({{0.38f, 0.46f}, {0.62f, 0.46f}, {0.62f, 0.86f}, {0.38f, 0.86f}}, kGreen);
}

void DrawPlay(VectorPainter& p, const SpriteLook&) {
    Disc(p, kGreen);
    p.Poly({{0.38f, 0.26f}, {0.74f, 0.48f}, {0.38f, 0.7f}}, kWhite);
}

void DrawPause(VectorPainter& p, const SpriteLook&) {
    Disc(p, kBlue);
    p.RoundRect(0.34f, 0.28f, 0.45f, 0.68f, p.L(0.03f), kWhite);
    p.RoundRect(0.55f, 0.28f, 0.66f, 0.68f, p.L(0.03f), kWhite);
}

void DrawGear(VectorPainter& p, const SpriteLook&) {
    p.Star(0.5f, 0.5f, 0.48f, 0.37f, 8, Shade(kGrey, 0.8f));
    // The radius of 0.36 stays just inside the notches at 0.37, so the darker star shows as the
    // teeth and a thin edge around the grey.
    p.Circle(0.5f, 0.5f, 0.36f, kGrey);
    p.Circle(0.5f, 0.5f, 0.15f, kDark);
}

// The part that the sound and mute icons share; each adds its own mark to the right of the cone,
// which ends at x 0.56.
void DrawSpeakerBody(VectorPainter& p) {
    p.Rect(0.12f, 0.38f, 0.32f, 0.62f, kWhite);
    p.Poly({{0.3f, 0.38f}, {0.56f, 0.16f}, {0.56f, 0.84f}, {0.3f, 0.62f}}, kWhite);
}
void DrawSpeaker(VectorPainter& p, const SpriteLook&) {
    DrawSpeakerBody(p);
    // Both waves have the same centre, and their spans of 0.1 to 0.4 and 0.12 to 0.38 have the
    // same middle, a quarter turn, so they stay lined up. The outer one covers a smaller angle.
    p.Arc(0.56f, 0.5f, 0.16f, 0.1f, 0.4f, 0.05f, kWhite);
    p.Arc(0.56f, 0.5f, 0.29f, 0.12f, 0.38f, 0.05f, kWhite);
}
void DrawMute(VectorPainter& p, const SpriteLook&) {
    DrawSpeakerBody(p);
    p.Line({0.64f, 0.36f}, {0.88f, 0.64f}, 0.07f, kRed);
    p.Line({0.88f, 0.36f}, {0.64f, 0.64f}, 0.07f, kRed);
}

// A generic camera pictogram: body and lens, white on any button.
void DrawVideo(VectorPainter& p, const SpriteLook&) {
    // Both shapes are drawn twice, the grey copy 0.04 lower, so the white camera keeps a visible
    // lower edge on a light button.
    const Vec4 shadow = Shade(kWhite, 0.6f);
    p.RoundRect(0.06f, 0.3f, 0.66f, 0.76f, p.L(0.1f), shadow);
    p.Poly({{0.64f, 0.53f}, {0.94f, 0.34f}, {0.94f, 0.74f}}, shadow);
    p.RoundRect(0.06f, 0.26f, 0.66f, 0.72f, p.L(0.1f), kWhite);
    p.Poly({{0.64f, 0.49f}, {0.94f, 0.3f}, {0.94f, 0.7f}}, kWhite);
}

void DrawCheck(VectorPainter& p, const SpriteLook&) {
    Disc(p, kGreen);
    p.Polyline({{0.28f, 0.5f}, {0.44f, 0.65f}, {0.73f, 0.33f}}, 0.1f, kWhite, false);
}

void DrawPlus(VectorPainter& p, const SpriteLook&) {
    Disc(p, kGreen);
    p.RoundRect(0.26f, 0.42f, 0.74f, 0.54f, p.L(0.03f), kWhite);
    p.RoundRect(0.44f, 0.24f, 0.56f, 0.72f, p.L(0.03f), kWhite);
}

void DrawMinus(VectorPainter& p, const SpriteLook&) {
    Disc(p, kRed);
    p.RoundRect(0.26f, 0.42f, 0.74f, 0.54f, p.L(0.03f), kWhite);
}

void DrawHand(VectorPainter& p, const SpriteLook&) {
    // A pointing hand: the index finger up, the other fingers folded over the palm, the thumb aside.
    Vec4 shade = Shade(kSkin, 0.78f);
    // Skin-coloured shapes go on top of slightly larger shaded ones, which gives an outline
    // without line drawing. The finger comes before the palm because the palm has to cover its
    // lower end.
    p.RoundRect(0.3f, 0.05f, 0.47f, 0.62f, p.L(0.085f), shade);
    p.RoundRect(0.32f, 0.07f, 0.45f, 0.6f, p.L(0.065f), kSkin);
    p.RoundRect(0.28f, 0.42f, 0.84f, 0.93f, p.L(0.16f), shade);
    p.RoundRect(0.3f, 0.44f, 0.82f, 0.91f, p.L(0.14f), kSkin);
    // The folded fingers are circles on the palm's upper edge. Each one draws its shaded circle
    // over the skin of the one before, which is what separates neighbouring fingers.
    for (float u : {0.55f, 0.665f, 0.76f}) {
        p.Circle(u, 0.47f, 0.07f, shade);
        p.Circle(u, 0.475f, 0.058f, kSkin);
    }
    p.Ellipse(0.25f, 0.66f, 0.09f, 0.13f, shade);
    p.Ellipse(0.255f, 0.66f, 0.075f, 0.115f, kSkin);
}

void DrawFlag(VectorPainter& p, const SpriteLook& l) {
    p.Rect(0.18f, 0.08f, 0.25f, 0.94f, kWood);
    // Red unless an accent is given. The pole and the knob keep their colours, so a flag tells
    // sides apart by the cloth alone.
    p.Poly({{0.25f, 0.1f}, {0.85f, 0.28f}, {0.25f, 0.48f}}, l.accent == kWhite ? kRed : l.accent);
    p.Circle(0.215f, 0.08f, 0.05f, kGold);
}

void DrawMap(VectorPainter& p, const SpriteLook&) {
    Vec4 paper{0.96f, 0.9f, 0.72f, 1};
    p.Poly({{0.08f, 0.2f}, {0.36f, 0.12f}, {0.36f, 0.8f}, {0.08f, 0.88f}}, paper);
    // The middle third is darker than its neighbours so that the sheet reads as folded. It shares
    // its corners with them exactly, at x 0.36 and 0.64; move both sides together.
    p.Poly({{0.36f, 0.12f}, {0.64f, 0.2f}, {0.64f, 0.88f}, {0.36f, 0.8f}}, Shade(paper, 0.85f));
    p.Poly({{0.64f, 0.2f}, {0.92f, 0.12f}, {0.92f, 0.8f}, {0.64f, 0.88f}}, paper);
    p.Polyline({{0.18f, 0.7f}, {0.35f, 0.52f}, {0.52f, 0.6f}, {0.7f, 0.38f}}, 0.025f, Alpha(kRed, 0.8f),
               false);
    p.Circle(0.74f, 0.34f, 0.06f, kRed);
}

void DrawPin(VectorPainter& p, const SpriteLook& l) {
    Vec4 c = l.accent == kWhite ? kRed : l.accent;
    // The point is drawn in a darker shade and the head covers its top edge, which lies at 0.46
    // while the head reaches down to 0.63.
    p.Poly({{0.26f, 0.46f}, {0.74f, 0.46f}, {0.5f, 0.94f}}, Shade(c, 0.85f));
    p.Circle(0.5f, 0.36f, 0.27f, c);
    p.Circle(0.5f, 0.36f, 0.1f, kWhite);
}

void DrawSkull(VectorPainter& p, const SpriteLook&) {
    p.Circle(0.5f, 0.42f, 0.36f, kBone);
    p.RoundRect(0.3f, 0.56f, 0.7f, 0.88f, p.L(0.08f), kBone);
    p.Circle(0.36f, 0.46f, 0.1f, kDark);
    p.Circle(0.64f, 0.46f, 0.1f, kDark);
    p.Poly({{0.5f, 0.56f}, {0.56f, 0.66f}, {0.44f, 0.66f}}, kDark);
    for (float u : {0.41f, 0.5f, 0.59f})
        p.Line({u, 0.74f}, {u, 0.86f}, 0.025f, Shade(kBone, 0.6f));
}

void DrawCrown(VectorPainter& p, const SpriteLook&) {
    // Three triangles with overlapping feet, 0.12 to 0.4, 0.32 to 0.68 and 0.6 to 0.88. The band
    // is drawn after them from y 0.6 and hides the feet at 0.7.
    p.Poly({{0.12f, 0.7f}, {0.16f, 0.22f}, {0.4f, 0.7f}}, kGold);
    p.Poly({{0.32f, 0.7f}, {0.5f, 0.14f}, {0.68f, 0.7f}}, kGold);
    p.Poly({{0.6f, 0.7f}, {0.84f, 0.22f}, {0.88f, 0.7f}}, kGold);
    p.RoundRect(0.12f, 0.6f, 0.88f, 0.84f, p.L(0.03f), kGoldDark);
    for (Vec2 tip : {Vec2{0.16f, 0.2f}, Vec2{0.5f, 0.12f}, Vec2{0.84f, 0.2f}})
        p.Circle(tip.x, tip.y, 0.05f, kGold);
    p.Circle(0.3f, 0.72f, 0.045f, kRed);
    p.Circle(0.5f, 0.72f, 0.05f, kGem);
    p.Circle(0.7f, 0.72f, 0.045f, kRed);
}

void DrawPerson(VectorPainter& p, const SpriteLook& l) {
    // NameRule passes a class colour for names such as "ninja" and white for a plain "hero" or
    // "unit", which therefore comes out blue.
    Vec4 c = l.accent == kWhite ? kBlue : l.accent;
    // Only the shoulders are rounded; the lower edge at 0.98 stays straight, like a portrait cut
    // off at the chest.
    p.RoundRect(0.16f, 0.54f, 0.84f, 0.98f, p.L(0.26f), Shade(c, 0.8f), ImDrawFlags_RoundCornersTop);
    p.RoundRect(0.2f, 0.56f, 0.8f, 0.98f, p.L(0.22f), c, ImDrawFlags_RoundCornersTop);
    p.Circle(0.5f, 0.32f, 0.21f, Shade(kSkin, 0.85f));
    p.Circle(0.5f, 0.31f, 0.19f, kSkin);
    p.Circle(0.43f, 0.32f, 0.025f, kDark);
    p.Circle(0.57f, 0.32f, 0.025f, kDark);
}

void DrawBolt(VectorPainter& p, const SpriteLook&) {
    Vec4 c{0.35f, 0.78f, 1.0f, 1};
    // The zigzag is put together from triangles because its outline has inward corners. The upper
    // one ends at y 0.56 and the lower one starts at 0.42, so they overlap in the middle.
    p.Poly({{0.62f, 0.04f}, {0.2f, 0.56f}, {0.52f, 0.56f}}, c);
    p.Poly({{0.46f, 0.42f}, {0.8f, 0.42f}, {0.36f, 0.96f}}, c);
    p.Poly({{0.62f, 0.04f}, {0.52f, 0.56f}, {0.46f, 0.42f}}, c);
}

void DrawClock(VectorPainter& p, const SpriteLook&) {
    p.Circle(0.5f, 0.52f, 0.44f, kDark);
    p.Circle(0.5f, 0.52f, 0.37f, kWhite);
    p.Rect(0.44f, 0.04f, 0.56f, 0.1f, kDark);
    p.Line({0.5f, 0.52f}, {0.5f, 0.26f}, 0.05f, kDark);
    p.Line({0.5f, 0.52f}, {0.7f, 0.6f}, 0.05f, kRed);
    p.Circle(0.5f, 0.52f, 0.04f, kDark);
}

void DrawGift(VectorPainter& p, const SpriteLook&) {
    p.Ellipse(0.36f, 0.24f, 0.13f, 0.09f, kGoldDark);
    p.Ellipse(0.64f, 0.24f, 0.13f, 0.09f, kGoldDark);
    p.RoundRect(0.14f, 0.42f, 0.86f, 0.92f, p.L(0.04f), Shade(kRed, 0.85f));
    p.RoundRect(0.1f, 0.3f, 0.9f, 0.46f, p.L(0.04f), kRed);
    p.Rect(0.44f, 0.3f, 0.56f, 0.92f, kGold);
    p.Circle(0.5f, 0.3f, 0.06f, kGold);
}

void DrawWheel(VectorPainter& p, const SpriteLook&) {
    // Holds one colour for each of the eight slices. The loop and the division by 8 below use the
    // same count, so all three have to change together.
    const Vec4 colors[] = {kRed, kGold, kBlue, kGreen, kPurple, kOrange, kGem, kPink};
    p.Circle(0.5f, 0.52f, 0.46f, kDark);
    // Slice i covers the turn from i/8 to (i + 1)/8, for example 0.25 to 0.375 for i = 2.
    // Neighbours share an edge and the last one closes the circle at 1.
    for (int i = 0; i < 8; ++i)
        p.Pie(0.5f, 0.52f, 0.42f, 0.42f, static_cast<float>(i) / 8.0f, static_cast<float>(i + 1) / 8.0f,
              colors[i]);
    p.Circle(0.5f, 0.52f, 0.1f, kWhite);
    // Drawn last so that it lies over the wheel: the slices begin at y 0.1 and the pointer's tip
    // reaches down to 0.18.
    p.Poly({{0.42f, 0.02f}, {0.58f, 0.02f}, {0.5f, 0.18f}}, kWhite);
}

void DrawTrophy(VectorPainter& p, const SpriteLook&) {
    // The handles are whole rings; the cup, drawn next, covers their inner parts and leaves the
    // loops outside.
    p.Ring(0.22f, 0.32f, 0.12f, 0.05f, kGoldDark);
    p.Ring(0.78f, 0.32f, 0.12f, 0.05f, kGoldDark);
    p.Poly({{0.24f, 0.12f}, {0.76f, 0.12f}, {0.7f, 0.46f}, {0.5f, 0.6f}, {0.3f, 0.46f}}, kGold);
    p.Rect(0.45f, 0.56f, 0.55f, 0.76f, kGoldDark);
    p.RoundRect(0.28f, 0.76f, 0.72f, 0.9f, p.L(0.03f), kGoldDark);
    p.Poly({{0.32f, 0.16f}, {0.4f, 0.16f}, {0.4f, 0.4f}}, Alpha(kWhite, 0.4f));
}

void DrawAlert(VectorPainter& p, const SpriteLook&) {
    Disc(p, kRed, 0.8f);
    p.RoundRect(0.44f, 0.2f, 0.56f, 0.58f, p.L(0.05f), kWhite);
    p.Circle(0.5f, 0.7f, 0.065f, kWhite);
}

void DrawInfo(VectorPainter& p, const SpriteLook&) {
    Disc(p, kBlue, 0.8f);
    p.Circle(0.5f, 0.28f, 0.065f, kWhite);
    p.RoundRect(0.44f, 0.4f, 0.56f, 0.74f, p.L(0.04f), kWhite);
}

void DrawShop(VectorPainter& p, const SpriteLook&) {
    p.Line({0.06f, 0.18f}, {0.2f, 0.18f}, 0.05f, kDark);
    p.Poly({{0.16f, 0.26f}, {0.9f, 0.26f}, {0.8f, 0.62f}, {0.26f, 0.62f}}, kOrange);
    p.Line({0.2f, 0.18f}, {0.3f, 0.7f}, 0.05f, kDark);
    p.Line({0.3f, 0.7f}, {0.8f, 0.7f}, 0.05f, kDark);
    p.Circle(0.34f, 0.82f, 0.07f, kDark);
    p.Circle(0.74f, 0.82f, 0.07f, kDark);
}

void DrawHome(VectorPainter& p, const SpriteLook&) {
    p.Rect(0.2f, 0.44f, 0.8f, 0.9f, Vec4(0.96f, 0.9f, 0.78f, 1));
    p.Poly({{0.06f, 0.5f}, {0.5f, 0.08f}, {0.94f, 0.5f}}, kRed);
    p.RoundRect(0.42f, 0.6f, 0.58f, 0.9f, p.L(0.03f), kWood);
}

void DrawSpark(VectorPainter& p, const SpriteLook&) {
    p.Star(0.5f, 0.5f, 0.48f, 0.12f, 4, kGold);
    p.Star(0.5f, 0.5f, 0.3f, 0.08f, 4, Alpha(kWhite, 0.8f));
    p.Star(0.8f, 0.2f, 0.14f, 0.04f, 4, kGold);
}

void DrawMultiplier(VectorPainter& p, const SpriteLook& l) {
    p.RoundRect(0.04f, 0.18f, 0.96f, 0.82f, p.L(0.18f), Shade(kOrange, 0.75f));
    p.RoundRect(0.04f, 0.16f, 0.96f, 0.78f, p.L(0.18f), kOrange);
    // Numbers below 2 show as "x2", so a look without a useful number still reads as a multiplier.
    // There is no upper limit: 3 gives "x3" and 100 gives "x100", in the same label size.
    std::string text = "x" + std::to_string(std::max(l.number, 2));
    p.Label(0.5f, 0.47f, 0.5f, text.c_str(), kWhite);
}

void DrawBag(VectorPainter& p, const SpriteLook&) {
    p.Arc(0.5f, 0.3f, 0.15f, 0.75f, 1.25f, 0.06f, Shade(kWood, 0.7f));
    p.RoundRect(0.16f, 0.28f, 0.84f, 0.92f, p.L(0.16f), kWood);
    // The flap is the upper part of the bag once more, 1.2 times as bright, with straight lower
    // corners so that it ends in a clean edge at 0.5. The buckle lies across that edge.
    p.RoundRect(0.16f, 0.28f, 0.84f, 0.5f, p.L(0.12f), Shade(kWood, 1.2f), ImDrawFlags_RoundCornersTop);
    p.Rect(0.44f, 0.44f, 0.56f, 0.56f, kGold);
}

void DrawDice(VectorPainter& p, const SpriteLook& l) {
    p.RoundRect(0.06f, 0.06f, 0.94f, 0.94f, p.L(0.18f), Shade(kGrey, 0.9f));
    p.RoundRect(0.08f, 0.06f, 0.92f, 0.9f, p.L(0.16f), kWhite);
    // Keeps a number that did not come through NameRule on the die: 0 shows one pip and 9 shows
    // six. It also means that the default case below stands for six only.
    int n = std::clamp(l.number, 1, 6);
    // The pips sit on a grid of three by three, at x 0.26, 0.5 and 0.74 and y 0.24, 0.48 and 0.72.
    // The middle is 0.48 because the white face runs from 0.06 to 0.9, above the grey edge.
    const float a = 0.24f, c = 0.5f, cy = 0.48f;
    std::vector<Vec2> pips;
    switch (n) {
    case 1:
        pips = {{c, cy}};
        break;
    case 2:
        pips = {{c - a, cy - a}, {c + a, cy + a}};
        break;
    case 3:
        pips = {{c - a, cy - a}, {c, cy}, {c + a, cy + a}};
        break;
    case 4:
        pips = {{c - a, cy - a}, {c + a, cy - a}, {c - a, cy + a}, {c + a, cy + a}};
        break;
    case 5:
        pips = {{c - a, cy - a}, {c + a, cy - a}, {c, cy}, {c - a, cy + a}, {c + a, cy + a}};
        break;
    default:
        pips = {{c - a, cy - a}, {c + a, cy - a}, {c - a, cy}, {c + a, cy}, {c - a, cy + a}, {c + a, cy + a}};
    }
    for (Vec2 q : pips)
        p.Circle(q.x, q.y, n == 1 ? 0.12f : 0.085f, n == 1 ? kRed : kDark);
}

void DrawEmpty(VectorPainter& p, const SpriteLook&) {
    p.Ring(0.5f, 0.5f, 0.3f, 0.04f, Alpha(kWhite, 0.35f));
    p.RoundRect(0.47f, 0.38f, 0.53f, 0.62f, 1.0f, Alpha(kWhite, 0.35f));
    p.RoundRect(0.38f, 0.47f, 0.62f, 0.53f, 1.0f, Alpha(kWhite, 0.35f));
}

// --- name rules ----------------------------------------------------------------------------------

struct WordRule {
    // Written in lower case and tested through HasWord. Words are tried one at a time, in the
    // order of the name, so the table's order matters only if one word satisfies two rules.
    const char* word;
    // A name that Register defines, with one exception: the "arrow_" entries are split by NameRule
    // into the drawing "arrow" and an angle. A new entry needs a matching Define.
    const char* drawing;
};

// Icon words; the first word of the name that matches any rule wins.
const WordRule kIconWords[] = {
    {"coin", "coin"},
    {"gold", "coin"},
    {"money", "coin"},
    {"dollar", "coin"},
    {"cash", "coin"},
    {"currency", "coin"},
    {"gem", "gem"},
    {"diamond", "gem"},
    {"crystal", "gem"},
    {"ruby", "gem"},
    {"star", "star"},
    {"rate", "star"},
    {"rating", "star"},
    {"lock", "lock"},
    {"locked", "lock"},
    {"padlock", "lock"},
    {"unlock", "unlock"},
    {"unlocked", "unlock"},
    {"heart", "heart"},
    {"health", "heart"},
    {"hp", "heart"},
    {"life", "heart"},
    {"sword", "sword"},
    {"blade", "sword"},
    {"slash", "sword"},
    {"katana", "sword"},
    {"weapon", "sword"},
    {"hammer", "hammer"},
    {"smash", "hammer"},
    {"mace", "hammer"},
    {"bomb", "bomb"},
    {"explosive", "bomb"},
    {"boom", "bomb"},
    {"tnt", "bomb"},
    {"gun", "gun"},
    {"shoot", "gun"},
    {"pistol", "gun"},
    {"rifle", "gun"},
    {"bullet", "gun"},
    {"kunai", "kunai"},
    {"knife", "kunai"},
    {"dagger", "kunai"},
    {"throw", "kunai"},
    {"shuriken", "shuriken"},
    {"shield", "shield"},
    {"defense", "shield"},
    {"defence", "shield"},
    {"armor", "shield"},
    {"armour", "shield"},
    {"chest", "chest"},
    {"treasure", "chest"},
    {"lootbox", "chest"},
    {"loot", "chest"},
    {"box", "chest"},
    {"crate", "chest"},
    {"close", "close"},
    {"exit", "close"},
    {"x", "close"},
    {"cancel", "close"},
    {"quit", "close"},
    {"back", "arrow_left"},
    {"return", "arrow_left"},
    {"left", "arrow_left"},
    {"prev", "arrow_left"},
    {"previous", "arrow_left"},
    {"right", "arrow_right"},
    {"next", "arrow_right"},
    {"forward", "arrow_right"},
    {"down", "arrow_down"},
    {"up", "uparrow"},
    {"upgrade", "uparrow"},
    {"levelup", "uparrow"},
    {"lvup", "uparrow"},
    {"play", "play"},
    {"fight", "play"},
    {"start", "play"},
    {"battle", "play"},
    {"go", "play"},
    {"pause", "pause"},
    {"setting", "gear"},
    {"gear", "gear"},
    {"option", "gear"},
    {"config", "gear"},
    {"mute", "mute"},
    {"nosound", "mute"},
    {"notsound", "mute"},
    {"sound", "speaker"},
    {"music", "speaker"},
    {"audio", "speaker"},
    {"volume", "speaker"},
    {"sfx", "speaker"},
    {"speaker", "speaker"},
    {"video", "video"},
    {"ads", "video"},
    {"ad", "video"},
    {"watch", "video"},
    {"tv", "video"},
    {"film", "video"},
    {"check", "check"},
    {"tick", "check"},
    {"ok", "check"},
    {"done", "check"},
    {"confirm", "check"},
    {"yes", "check"},
    {"plus", "plus"},
    {"add", "plus"},
    {"more", "plus"},
    {"minus", "minus"},
    {"hand", "hand"},
    {"finger", "hand"},
    {"tap", "hand"},
    {"tutorial", "hand"},
    {"tut", "hand"},
    {"pointer", "hand"},
    {"click", "hand"},
    {"flag", "flag"},
    {"area", "flag"},
    {"destination", "flag"},
    {"war", "flag"},
    {"map", "map"},
    {"world", "map"},
    {"pin", "pin"},
    {"marker", "pin"},
    {"location", "pin"},
    {"skull", "skull"},
    {"boss", "skull"},
    {"death", "skull"},
    {"dead", "skull"},
    {"enemy", "skull"},
    {"crown", "crown"},
    {"king", "crown"},
    {"vip", "crown"},
    {"prestige", "crown"},
    {"pres", "crown"},
    {"hero", "person"},
    {"unit", "person"},
    {"character", "person"},
    {"avatar", "person"},
    {"player", "person"},
    {"user", "person"},
    {"profile", "person"},
    {"man", "person"},
    {"boy", "person"},
    {"brusker", "person"},
    {"warrior", "person"},
    {"ninja", "person"},
    {"sumo", "person"},
    {"viking", "person"},
    {"dollaro", "person"},
    {"holigan", "person"},
    {"mana", "bolt"},
    {"energy", "bolt"},
    {"bolt", "bolt"},
    {"lightning", "bolt"},
    {"power", "bolt"},
    {"boost", "bolt"},
    {"clock", "clock"},
    {"time", "clock"},
    {"timer", "clock"},
    {"cooldown", "clock"},
    {"cd", "clock"},
    {"hourglass", "clock"},
    {"gift", "gift"},
    {"present", "gift"},
    {"reward", "gift"},
    {"bonus", "gift"},
    {"free", "gift"},
    {"wheel", "wheel"},
    {"spin", "wheel"},
    {"spinner", "wheel"},
    {"roulette", "wheel"},
    {"lucky", "wheel"},
    {"trophy", "trophy"},
    {"win", "trophy"},
    {"victory", "trophy"},
    {"cup", "trophy"},
    {"winner", "trophy"},
    {"noti", "alert"},
    {"notice", "alert"},
    {"notification", "alert"},
    {"new", "alert"},
    {"badge", "alert"},
    {"alert", "alert"},
    {"warning", "alert"},
    {"caution", "alert"},
    {"exclamation", "alert"},
    {"info", "info"},
    {"help", "info"},
    {"question", "info"},
    {"shop", "shop"},
    {"store", "shop"},
    {"cart", "shop"},
    {"buy", "shop"},
    {"market", "shop"},
    {"home", "home"},
    {"house", "home"},
    {"talent", "spark"},
    {"skill", "spark"},
    {"ability", "spark"},
    {"tree", "spark"},
    {"inventory", "bag"},
    {"invent", "bag"},
    {"bag", "bag"},
    {"backpack", "bag"},
    {"empty", "empty"},
};

// Icons that show on a button sprite rather than turning it into a plain button.
const std::set<std::string, std::less<>> kButtonIcons = {
    "close",   "arrow_left", "arrow_right", "arrow_down", "uparrow", "play", "pause", "gear",
    "speaker", "mute",       "plus",        "minus",      "info",    "home", "check", "video"};

// Pairs a word with an accent. The two tables of this type are searched differently: the first
// match ends the search in kColorWords, the last match counts in kClassColors.
struct ColorRule {
    const char* word;
    Vec4 color;
};
// The table's order decides, not the name's: "blue" and "gold" together give gold in either order,
// and "green" with "off" gives green. The entries copy palette values, so the palette must stay
// defined above this table.
const ColorRule kColorWords[] = {
    {"gold", kGold},       {"coin", kGold},        {"yellow", kGold},   {"gem", kGemDark},
    {"diamond", kGemDark}, {"blue", kBlue},        {"rare", kBlue},     {"green", kGreen},
    {"red", kRed},         {"purple", kPurple},    {"violet", kPurple}, {"epic", kPurple},
    {"orange", kOrange},   {"legendary", kOrange}, {"legend", kOrange}, {"common", kGrey},
    {"grey", kGrey},       {"gray", kGrey},        {"silver", kSteel},  {"lock", kGrey},
    {"locked", kGrey},     {"disable", kGrey},     {"disabled", kGrey}, {"off", kGrey},
    {"empty", kGrey},      {"white", kWhite},      {"dark", kDark},     {"black", kDark},
    {"pink", kPink},       {"brown", kWood},       {"wood", kWood},
};

// Applied only when a name has resolved to the person drawing. These words also appear in
// kIconWords as "person"; a new class needs a row in both tables, or its figure falls back to
// blue.
const ColorRule kClassColors[] = {
    {"boy", {0.3f, 0.55f, 1.0f, 1}},     {"brusker", {0.95f, 0.55f, 0.2f, 1}},
    {"warrior", {0.85f, 0.2f, 0.2f, 1}}, {"ninja", {0.35f, 0.3f, 0.48f, 1}},
    {"sumo", {1.0f, 0.62f, 0.7f, 1}},    {"viking", {0.3f, 0.68f, 0.7f, 1}},
    {"dollaro", {0.3f, 0.75f, 0.3f, 1}}, {"holigan", {0.95f, 0.8f, 0.2f, 1}},
};

// Shortens the calls below and keeps them on SpriteIcons' own test for a word.
bool HasWord(const std::vector<std::string>& words, std::string_view w) {
    return SpriteIcons::HasWord(words, w);
}

// The game's sprite names ("goldIcon", "bg_Weapon3", "img_DiceValue4"): dice faces; multipliers; icon
// words (gold, gem, star, lock, sword, close, ...); panel words, coloured by any colour, rarity or
// currency word in the name; a rounded panel otherwise.
bool NameRule(std::string_view, const std::vector<std::string>& words, SpriteLook& look) {
    // Takes the last word that starts with a digit, so "2" followed by "5" leaves 5. Without such
    // a word the number stays as the caller set it. The cast matters because isdigit is undefined
    // for negative char values, which bytes outside ASCII can have.
    for (const std::string& w : words)
        if (std::isdigit(static_cast<unsigned char>(w[0]))) look.number = std::atoi(w.c_str());
    // The accent is set before the drawing is known. The panel results keep it; the branches for
    // dice, multipliers and most icons put white back.
    for (const ColorRule& r : kColorWords) {
        if (HasWord(words, r.word)) {
            look.accent = r.color;
            break;
        }
    }

    if (HasWord(words, "dice") || HasWord(words, "die")) {
        look.drawing = "dice";
        // A number no die can show becomes 5, so "12" gives a five here, whereas the clamp in
        // DrawDice alone would have made it a six.
        look.number = look.number >= 1 && look.number <= 6 ? look.number : 5;
        look.accent = Vec4(1.0f);
        return true;
    }
    // This has to come before the icon words, where "x" on its own means the close button: "x"
    // then "3" is a multiplier, "x" alone is a cross. Writing i + 1 < size() also keeps an empty
    // list out of the loop, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "x" && std::isdigit(static_cast<unsigned char>(words[i + 1][0]))) {
            look.drawing = "multiplier";
            // Reads the number right behind the "x" again, since the first loop may have kept a
            // later one: for "x", "2", "10" it held 10 and this makes it 2.
            look.number = std::atoi(words[i + 1].c_str());
            look.accent = Vec4(1.0f);
            return true;
        }
    }

    const char* icon = nullptr;
    // Words are the outer loop, so the name's order decides: "lock" before "coin" gives a lock and
    // "coin" before "lock" a coin. The second break is needed to stop later words from replacing
    // the match.
    for (const std::string& w : words) {
        for (const WordRule& r : kIconWords) {
            // Wraps the single word in a list so that the same test as elsewhere applies to this
            // word alone and not to the whole name.
            if (HasWord({w}, r.word)) {
                icon = r.drawing;
                break;
            }
        }
        if (icon) break;
    }
    const char* panel = nullptr;
    // Only the pointer outlives this line, and it is read as a C string below. The text behind the
    // returned view therefore has to end in a null and stay alive, as a string literal does.
    if (std::string_view w = SpriteIcons::PanelWord(words); !w.empty()) panel = w.data();
    bool buttonPanel = panel && std::string_view(panel) == "button";
    // A panel word beats an icon, except on a button whose icon is in kButtonIcons. "button" with
    // "play" draws the play icon; "button" with "gold" finds the coin, which is not in the set,
    // and stays a button with a gold accent.
    if (panel && !(buttonPanel && icon && kButtonIcons.count(icon))) {
        look.drawing = panel;
        return true;
    }
    if (icon) {
        std::string_view d = icon;
        if (d.starts_with("arrow_")) {
            // DrawArrow points right at 0, so "arrow_right" is the case left over. The whole rule
            // name is still needed up to here, because kButtonIcons lists the directions
            // separately.
            look.angle = d == "arrow_left" ? 0.5f : d == "arrow_down" ? 0.25f : 0.0f;
            look.drawing = "arrow";
        } else {
            look.drawing = std::string(d);
        }
        if (look.drawing == "person") {
            // Drops any colour word first, so "hero" with "red" is not red; only a class word
            // colours a person. The loop has no break, so with two class words the later row of
            // the table wins.
            look.accent = Vec4(1.0f);
            for (const ColorRule& r : kClassColors)
                if (HasWord(words, r.word)) look.accent = r.color;
        } else if (look.drawing != "flag" && look.drawing != "pin" && look.drawing != "chest") {
            // Flags, pins and chests are left out because they are meant to take a colour word:
            // "flag" with "blue" gives a blue flag. Other icons go back to white, so arrows picked
            // by name come out in their near-white default.
            look.accent = Vec4(1.0f);
        }
        return true;
    }
    // A name with no known word becomes a panel in whatever accent was found. Every path through
    // this function returns true, so the rule answers for all names, the empty one included.
    look.drawing = "panel";
    return true;
}

} // namespace

// Fills the shared SpriteIcons. An icon needs three things to be found by name: its function, a
// Define here and a row in kIconWords; dice and multipliers are picked directly in NameRule
// instead.
void Register() {
    SpriteIcons& icons = SpriteIcons::Get();
    // Fixes the function type, so a drawing function with other parameters fails to compile at its
    // own line below.
    auto Define = [&](const char* name, void (*f)(VectorPainter&, const SpriteLook&)) { icons.Define(name, f); };
    Define("coin", DrawCoin);
    Define("gem", DrawGem);
    Define("star", DrawStar);
    Define("lock", DrawLock);
    Define("unlock", DrawUnlock);
    Define("heart", DrawHeart);
    Define("sword", DrawSword);
    Define("hammer", DrawHammer);
    Define("bomb", DrawBomb);
    Define("gun", DrawGun);
    Define("kunai", DrawKunai);
    Define("shuriken", DrawShuriken);
    Define("shield", DrawShield);
    Define("chest", DrawChest);
    Define("close", DrawClose);
    // One entry for left, right and down; the direction travels in the look's angle. "uparrow" is
    // separate because it has its own drawing.
    Define("arrow", DrawArrow);
    Define("uparrow", DrawUpArrow);
    Define("play", DrawPlay);
    Define("pause", DrawPause);
    Define("gear", DrawGear);
    Define("speaker", DrawSpeaker);
    Define("mute", DrawMute);
    Define("video", DrawVideo);
    Define("check", DrawCheck);
    Define("plus", DrawPlus);
    Define("minus", DrawMinus);
    Define("hand", DrawHand);
    Define("flag", DrawFlag);
    Define("map", DrawMap);
    Define("pin", DrawPin);
    Define("skull", DrawSkull);
    Define("crown", DrawCrown);
    Define("person", DrawPerson);
    Define("bolt", DrawBolt);
    Define("clock", DrawClock);
    Define("gift", DrawGift);
    Define("wheel", DrawWheel);
    Define("trophy", DrawTrophy);
    Define("alert", DrawAlert);
    Define("info", DrawInfo);
    Define("shop", DrawShop);
    Define("home", DrawHome);
    Define("spark", DrawSpark);
    Define("multiplier", DrawMultiplier);
    Define("bag", DrawBag);
    Define("dice", DrawDice);
    Define("empty", DrawEmpty);
    // Connects names to the drawings above. NameRule also returns "panel" and SpriteIcons' own
    // panel words, which are not among the names defined here and rest on SpriteIcons knowing
    // them.
    icons.SetNameRule(NameRule);
}

} // namespace GameSprites
