#include "app/ItemSprites.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteIcons.h"
#include "engine/render/VectorPainter.h"
#include "inventory/ItemColors.h"

namespace ItemSprites {

namespace {
using engine::SpriteLook;
using engine::Vec4;
using engine::VectorPainter;

const Vec4 kDark{0.08f, 0.09f, 0.12f, 1.0f};
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};
const char* kChains[4] = {"hammer", "bomb", "sword", "gun"};

Vec4 Shade(Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Vec4 Alpha(Vec4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// A drawing of the engine's set inside part of the box.
void Inner(VectorPainter& p, const std::string& drawing, float u0, float v0, float u1, float v1,
           Vec4 accent) {
    VectorPainter sub(p.List(), p.P(u0, v0), p.P(u1, v1), kWhite, p.UnitPixels());
    sub.UseSquare();
    engine::SpriteIcons::Get().DrawLook(sub, SpriteLook{drawing, accent, 0, 0});
}

// The level rung as a tile: the colour of the ladder, lighter at the top.
void LadderTile(VectorPainter& p, int level) {
    Vec4 c = ItemColors::Level(level);
    float r = p.L(0.18f);
    p.RoundRect(0.02f, 0.02f, 0.98f, 0.98f, r, Shade(c, 0.62f));
    p.RoundRect(0.06f, 0.05f, 0.94f, 0.92f, r * 0.8f, c);
    p.RoundRect(0.06f, 0.05f, 0.94f, 0.45f, r * 0.8f, Alpha(kWhite, 0.16f));
}

// A weapon of chain id at level 0 ... 8: the chain's drawing, richer with every level.
void DrawWeapon(VectorPainter& p, const SpriteLook& l) {
    int id = std::clamp(l.number / 100, 0, 3), level = std::clamp(l.number % 100, 0, 8);
    LadderTile(p, level);
    // From level 4 a halo that brightens with every level (so the rung is not the only change from
    // level 3), at the top a ring of rays.
    if (level >= 3) p.Circle(0.5f, 0.5f, 0.36f, Alpha(kWhite, 0.2f + 0.05f * static_cast<float>(level - 3)));
    if (level >= 8) p.Star(0.5f, 0.5f, 0.47f, 0.3f, 12, Alpha(kGold, 0.55f));
    // From level 5 spikes round the weapon.
    if (level >= 4) {
        int spikes = 4 + 2 * (level - 4);
        p.Star(0.5f, 0.5f, 0.42f, 0.3f, spikes, Alpha(Shade(ItemColors::Level(level), 0.55f), 0.9f));
    }
    float pad = 0.16f - 0.008f * static_cast<float>(level);
    Inner(p, kChains[id], pad, pad, 1.0f - pad, 1.0f - pad, kWhite);
    // Bands: one per level above the first, up to three, across the weapon's base.
    int bands = std::min(level, 3);
    for (int b = 0; b < bands; ++b) {
        float u = 0.2f + 0.09f * static_cast<float>(b);
        p.RoundRect(u, 0.78f, u + 0.06f, 0.88f, p.L(0.02f), b % 2 ? kGold : kWhite);
    }
    // Pips for the level, top-left: a player counts them at a glance.
    int pips = level + 1;
    for (int i = 0; i < pips && i < 9; ++i) {
        float u = 0.15f + 0.085f * static_cast<float>(i % 5), v = 0.13f + 0.085f * static_cast<float>(i / 5);
        p.Circle(u, v, 0.034f, kDark);
        p.Circle(u, v, 0.024f, level >= 8 ? kGold : kWhite);
    }
}

// A hero: the class colour in a figure; prestige looks add a helmet, a crown, then an aura.
void DrawHero(VectorPainter& p, const SpriteLook& l) {
    int c = std::clamp(l.number / 10, 0, 7), prestige = std::clamp(l.number % 10, 0, 4);
    Vec4 cls = ItemColors::Hero(c + 4);
    float r = p.L(0.18f);
    // The last look wears a gold rim.
    p.RoundRect(0.02f, 0.02f, 0.98f, 0.98f, r, prestige >= 4 ? kGold : Shade(cls, 0.45f));
    p.RoundRect(0.06f, 0.05f, 0.94f, 0.92f, r * 0.8f, Shade(cls, 0.75f));
    if (prestige >= 3) p.Star(0.5f, 0.5f, 0.46f, 0.34f, 14, Alpha(kGold, 0.45f + 0.3f * (prestige - 3)));
    Inner(p, "person", 0.16f, 0.2f, 0.84f, 0.96f, cls);
    // A steel helmet, light on every class colour.
    if (prestige >= 1) {
        p.Pie(0.5f, 0.44f, 0.2f, 0.16f, 0.75f, 1.25f, kDark);
        p.Pie(0.5f, 0.44f, 0.18f, 0.145f, 0.75f, 1.25f, Vec4(0.86f, 0.88f, 0.92f, 1));
    }
    if (prestige >= 2) Inner(p, "crown", 0.28f, 0.0f, 0.72f, 0.32f, prestige >= 4 ? kGold : kWhite);
    // The class initial's stripe on the chest tells classes apart beyond colour.
    for (int i = 0; i <= c % 4; ++i) {
        float u = 0.38f + 0.08f * static_cast<float>(i);
        p.Rect(u, 0.8f, u + 0.05f, 0.86f, c >= 4 ? kGold : kWhite);
    }
}

// The tile behind an item: dark card, rimmed in the chain's or class's colour.
void DrawItemBackground(VectorPainter& p, const SpriteLook& l) {
    float r = p.L(0.16f);
    p.RoundRect(0, 0, 1, 1, r, Shade(l.accent, 0.7f));
    p.RoundRect(0.04f, 0.04f, 0.96f, 0.96f, r * 0.85f, Vec4(0.16f, 0.17f, 0.24f, 1));
}

void DrawFrame(VectorPainter& p, const SpriteLook& l) {
    float r = p.L(0.16f);
    p.RoundRect(0, 0, 1, 1, r, Shade(l.accent, 0.55f));
    p.RoundRect(0.03f, 0.03f, 0.97f, 0.97f, r * 0.9f, l.accent);
}

void DrawEmptySlot(VectorPainter& p, const SpriteLook& l) {
    float r = p.L(0.16f);
    p.RoundRect(0.04f, 0.04f, 0.96f, 0.96f, r, Vec4(0.16f, 0.17f, 0.24f, 1));
    if (l.number == 1) Inner(p, "person", 0.3f, 0.28f, 0.7f, 0.72f, Vec4(0.3f, 0.32f, 0.42f, 1));
    if (l.number == 2) Inner(p, "sword", 0.3f, 0.28f, 0.7f, 0.72f, Vec4(1));
}

void DrawNothing(VectorPainter&, const SpriteLook&) {}
} // namespace

void Register() {
    auto& icons = engine::SpriteIcons::Get();
    icons.Define("item_weapon", DrawWeapon);
    icons.Define("item_hero", DrawHero);
    icons.Define("item_bg", DrawItemBackground, false);
    icons.Define("item_frame", DrawFrame, false);
    icons.Define("item_empty_slot", DrawEmptySlot, false);
    icons.Define("item_nothing", DrawNothing);
    for (int id = 0; id < 4; ++id)
        for (int level = 0; level < 9; ++level)
            icons.Register("weapon_" + std::to_string(id) + "_" + std::to_string(level),
                           {"item_weapon", kWhite, id * 100 + level, 0});
    for (int c = 0; c < 8; ++c) {
        for (int p = 0; p < 5; ++p) {
            SpriteLook look{"item_hero", kWhite, c * 10 + p, 0};
            icons.Register("hero_" + std::to_string(c) + "_" + std::to_string(p), look);
            icons.Register("hero_card_" + std::to_string(c) + "_" + std::to_string(p), look);
        }
    }
    const Vec4 chain{0.55f, 0.6f, 0.72f, 1};
    for (int id = 0; id < 12; ++id)
        icons.Register("bg_item_" + std::to_string(id),
                       {"item_bg", id < 4 ? chain : ItemColors::Hero(id), 0, 0});
    icons.Register("bg_item_gold", {"item_bg", kGold, 0, 0});
    icons.Register("bg_slot_empty", {"item_empty_slot", kWhite, 0, 0});
    icons.Register("bg_slot_hero_empty", {"item_empty_slot", kWhite, 1, 0});
    icons.Register("bg_slot_weapon_empty", {"item_empty_slot", kWhite, 2, 0});
    icons.Register("item_empty", {"item_nothing", kWhite, 0, 0});
    icons.Register("slot_frame", {"item_frame", Vec4(0.3f, 0.32f, 0.42f, 1), 0, 0});
    icons.Register("slot_frame_equip", {"item_frame", Vec4(0.45f, 0.6f, 0.95f, 1), 0, 0});
    icons.Register("slot_frame_pressed", {"item_frame", Vec4(1.0f, 0.85f, 0.3f, 1), 0, 0});
}

} // namespace ItemSprites
