/*
 * Turns sprite names into vector drawings. Resolve maps a name to a look through the cache,
 * registered looks, an optional name rule and finally the words of the name; DrawLook then finds
 * the drawing function and runs it on the painter. Register and SetNameRule empty the cache, since
 * either can change earlier answers. One mutex guards these tables, in the const methods too,
 * because Resolve writes the cache.
 */
#include "engine/render/SpriteIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/VectorPainter.h"

namespace engine {

namespace {

const Vec4 kWhite{1, 1, 1, 1};

// Factors below 1 darken and those above brighten, each channel capped at 1; alpha is kept.
Vec4 Shade(const Vec4& c, float k) {
    return {glm::min(Vec3(c) * k, Vec3(1.0f)), c.a};
}
// Scales the alpha already there, so a half-transparent accent at 0.5 gives 0.25.
Vec4 Alpha(const Vec4& c, float a) {
    return {Vec3(c), c.a * a};
}

// The canvas-unit radius is a ceiling, so corners stop growing on large shapes.
float Rounding(VectorPainter& p, float fraction, float canvasUnits) {
    return std::min(p.L(fraction), canvasUnits * p.UnitPixels());
}

// --- panels (the whole rect) ---------------------------------------------------------------------

void DrawPlain(VectorPainter& p, const SpriteLook& l) {
    p.Rect(0, 0, 1, 1, l.accent);
}

void DrawPanel(VectorPainter& p, const SpriteLook& l) {
    float r = Rounding(p, 0.14f, 28.0f);
    // At least 1.5 pixels, so the border stays visible when the canvas is scaled down.
    float inset = std::max(1.5f, 5.0f * p.UnitPixels());
    Vec2 s = p.Size();
    // Converts the pixel inset to fractions of each side, which keeps the border equally thick all
    // round: 5 pixels on a 200 by 100 panel is 0.025 across and 0.05 down. The floor of 1 guards
    // against an empty rect.
    float iu = inset / std::max(s.x, 1.0f), iv = inset / std::max(s.y, 1.0f);
    p.RoundRect(0, 0, 1, 1, r, Shade(l.accent, 0.7f));
    // Reducing the radius by the inset keeps the inner corners concentric with the outer ones.
    p.RoundRect(iu, iv, 1 - iu, 1 - iv, std::max(0.0f, r - inset), l.accent);
    p.RoundRect(iu, iv, 1 - iu, 0.42f, std::max(0.0f, r - inset), Alpha(kWhite, 0.1f),
                ImDrawFlags_RoundCornersTop);
}

void DrawButton(VectorPainter& p, const SpriteLook& l) {
    float r = Rounding(p, 0.22f, 26.0f);
    // The height of the dark edge left showing below the face, as a fraction: 8 pixels on a button
    // 100 high gives 0.08, so the face ends at 0.92 and looks raised.
    float lip = std::max(2.0f, 8.0f * p.UnitPixels()) / std::max(p.Size().y, 1.0f);
    p.RoundRect(0, 0, 1, 1, r, Shade(l.accent, 0.6f));
    p.RoundRect(0, 0, 1, 1 - lip, r, l.accent);
    p.RoundRect(0.04f, 0.06f, 0.96f, 0.45f, r * 0.8f, Alpha(kWhite, 0.22f));
}

void DrawBar(VectorPainter& p, const SpriteLook& l) {
    // Half the shorter side turns the ends into half circles, whichever way the bar runs.
    float r = std::min(p.Size().x, p.Size().y) * 0.5f;
    p.RoundRect(0, 0, 1, 1, r, l.accent);
    p.RoundRect(0.02f, 0.1f, 0.98f, 0.45f, r * 0.6f, Alpha(kWhite, 0.22f));
}

void DrawSlot(VectorPainter& p, const SpriteLook& l) {
    float r = Rounding(p, 0.16f, 22.0f);
    p.RoundRect(0, 0, 1, 1, r, Shade(l.accent, 0.6f));
    p.RoundRect(0.07f, 0.07f, 0.93f, 0.93f, r * 0.7f, Shade(l.accent, 0.92f));
}

void DrawCard(VectorPainter& p, const SpriteLook& l) {
    float r = Rounding(p, 0.1f, 20.0f);
    p.RoundRect(0, 0, 1, 1, r, Shade(l.accent, 0.65f));
    p.RoundRect(0.05f, 0.04f, 0.95f, 0.96f, r * 0.8f, l.accent);
    p.RoundRect(0.05f, 0.04f, 0.95f, 0.55f, r * 0.8f, Alpha(kWhite, 0.15f), ImDrawFlags_RoundCornersTop);
}

void DrawTab(VectorPainter& p, const SpriteLook& l) {
    p.RoundRect(0, 0, 1, 1, Rounding(p, 0.3f, 24.0f), l.accent, ImDrawFlags_RoundCornersTop);
}

void DrawRibbon(VectorPainter& p, const SpriteLook& l) {
    // A banner with notched tails behind both ends.
    Vec4 back = Shade(l.accent, 0.65f);
    // The notch makes each tail concave, so it is split into two convex pieces that meet along a
    // line to the notch's tip. The tails come first because the face has to cover their inner
    // ends.
    p.Poly({{0.0f, 0.3f}, {0.16f, 0.3f}, {0.16f, 0.95f}, {0.08f, 0.82f}}, back);
    p.Poly({{0.0f, 0.3f}, {0.08f, 0.82f}, {0.0f, 0.95f}}, back);
    p.Poly({{0.84f, 0.3f}, {1.0f, 0.3f}, {0.92f, 0.82f}, {0.84f, 0.95f}}, back);
    p.Poly({{1.0f, 0.3f}, {1.0f, 0.95f}, {0.92f, 0.82f}}, back);
    p.Rect(0.08f, 0.08f, 0.92f, 0.74f, l.accent);
    p.Rect(0.08f, 0.08f, 0.92f, 0.32f, Alpha(kWhite, 0.15f));
}

void DrawGlow(VectorPainter& p, const SpriteLook& l) {
    // Six stacked discs with radii from 0.5 down to 0.15 build a soft falloff: for an opaque
    // accent the rim has alpha 0.13, while the centre, under all six, reaches about 0.57.
    for (int i = 0; i < 6; ++i) {
        float r = 0.5f - 0.07f * static_cast<float>(i);
        p.Ellipse(0.5f, 0.5f, r, r, Alpha(l.accent, 0.13f));
    }
}

void DrawRays(VectorPainter& p, const SpriteLook& l) {
    const int n = 12;
    for (int i = 0; i < n; i += 1) {
        // Angles are fractions of the whole circle, and each ray fills half of its twelfth: ray 3
        // runs from 0.25 to about 0.292, leaving an equal gap before ray 4.
        float a0 = static_cast<float>(i) / n, a1 = a0 + 0.5f / n;
        p.Pie(0.5f, 0.5f, 0.5f, 0.5f, a0, a1, Alpha(l.accent, 0.35f));
    }
    p.Ellipse(0.5f, 0.5f, 0.2f, 0.2f, Alpha(l.accent, 0.4f));
}

void DrawCircle(VectorPainter& p, const SpriteLook& l) {
    p.Ellipse(0.5f, 0.5f, 0.5f, 0.5f, l.accent);
}

void DrawRing(VectorPainter& p, const SpriteLook& l) {
    p.Ring(0.5f, 0.5f, 0.44f, 0.1f, l.accent);
}

void DrawLine(VectorPainter& p, const SpriteLook& l) {
    p.Rect(0, 0, 1, 1, l.accent);
}


void DrawDot(VectorPainter& p, const SpriteLook& l) {
    p.Circle(0.5f, 0.5f, 0.4f, l.accent);
}

// --- name rules ----------------------------------------------------------------------------------

struct WordRule {
    // Lower case, to match what Words produces.
    const char* word;
    // A key into drawings_; the constructor defines each one used in the table.
    const char* drawing;
};

// Panel words, highest priority first.
const WordRule kPanelWords[] = {
    {"ring", "ring"},     {"refill", "ring"},   {"outline", "ring"},  {"bar", "bar"},
    {"progress", "bar"},  {"fill", "bar"},      {"slider", "bar"},    {"button", "button"},
    {"btn", "button"},    {"slot", "slot"},     {"card", "card"},     {"tab", "tab"},
    {"ribbon", "ribbon"}, {"banner", "ribbon"}, {"title", "ribbon"},  {"glow", "glow"},
    {"shine", "glow"},    {"bloom", "glow"},    {"halo", "glow"},     {"light", "glow"},
    {"rays", "rays"},     {"ray", "rays"},      {"burst", "rays"},    {"circle", "circle"},
    {"round", "circle"},  {"dot", "circle"},    {"line", "line"},     {"divider", "line"},
    {"dim", "rect"},      {"overlay", "rect"},  {"shadow", "rect"},   {"fade", "rect"},
    {"mask", "rect"},     {"black", "rect"},    {"bg", "panel"},      {"background", "panel"},
    {"panel", "panel"},   {"popup", "panel"},   {"frame", "panel"},   {"board", "panel"},
    {"window", "panel"},  {"border", "panel"},  {"rect", "panel"},    {"square", "panel"},
    {"base", "panel"},    {"bubble", "panel"},  {"tooltip", "panel"}, {"tip", "panel"},
};

} // namespace

// Compares whole words, so "toolbar" does not count as "bar". The length test leaves short words
// such as "bus" from losing their last letter.
bool SpriteIcons::HasWord(const std::vector<std::string>& words, std::string_view w) {
    for (const std::string& x : words) {
        if (x == w) return true;
        // Plurals: "panels", "bars".
        if (x.size() > 3 && x.back() == 's' && std::string_view(x).substr(0, x.size() - 1) == w) return true;
    }
    return false;
}

SpriteIcons& SpriteIcons::Get() {
    // Built on the first call; the language makes this initialisation happen once even with
    // several threads.
    static SpriteIcons icons;
    return icons;
}

SpriteIcons::SpriteIcons() {
    auto rect = [&](const char* n, void (*f)(VectorPainter&, const SpriteLook&)) {
        drawings_[n] = {f, false};
    };
    rect("rect", DrawPlain);
    rect("panel", DrawPanel);
    rect("button", DrawButton);
    rect("bar", DrawBar);
    rect("slot", DrawSlot);
    rect("card", DrawCard);
    rect("tab", DrawTab);
    rect("ribbon", DrawRibbon);
    rect("glow", DrawGlow);
    rect("rays", DrawRays);
    rect("circle", DrawCircle);
    rect("line", DrawLine);
    // These two ask for a square area so they stay round in a wide rect; the drawings above
    // stretch over all of it.
    drawings_["ring"] = {DrawRing, true};
    drawings_["dot"] = {DrawDot, true};
}

void SpriteIcons::Register(std::string sprite, SpriteLook look) {
    std::lock_guard lock(mutex_);
    registered_[std::move(sprite)] = std::move(look);
    // Drops all cached looks, as one of them may have been worked out for this name before it was
    // registered.
    cache_.clear();
}

void SpriteIcons::SetNameRule(NameRule rule) {
    std::lock_guard lock(mutex_);
    nameRule_ = std::move(rule);
    cache_.clear();
}

void SpriteIcons::Define(std::string drawing, DrawFn fn, bool square) {
    std::lock_guard lock(mutex_);
    // An existing name is replaced, so a built-in drawing can be overridden.
    drawings_[std::move(drawing)] = {std::move(fn), square};
}

bool SpriteIcons::HasDrawing(std::string_view drawing) const {
    std::lock_guard lock(mutex_);
    return drawings_.find(drawing) != drawings_.end();
}

std::vector<std::string> SpriteIcons::Drawings() const {
    std::lock_guard lock(mutex_);
    // The names are copied out so the caller can walk them without holding the lock.
    std::vector<std::string> out;
    for (auto& [name, d] : drawings_)
        out.push_back(name);
    return out;
}

// Splits at punctuation, at digit edges and at capitals, and lowers the case: "UIButton2_Bars"
// becomes "ui", "button", "2", "bars". Empty pieces are dropped, so callers may read the first
// character of any word.
std::vector<std::string> SpriteIcons::Words(std::string_view name) {
    std::vector<std::string> words;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) words.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, which plain char can hold for
        // non-ASCII bytes.
        unsigned char ch = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(ch)) {
            flush();
            continue;
        }
        if (!cur.empty()) {
            // A non-empty cur means the previous character was just added to it, so i is at least
            // 1 here.
            unsigned char prev = static_cast<unsigned char>(name[i - 1]);
            bool digitEdge = std::isdigit(ch) != std::isdigit(prev);
            bool hump = std::isupper(ch) && std::islower(prev);
            // "UIButton": the last capital of a run starts the next word.
            bool runEnd = std::isupper(ch) && std::isupper(prev) && i + 1 < name.size() &&
                          std::islower(static_cast<unsigned char>(name[i + 1]));
            if (digitEdge || hump || runEnd) flush();
        }
        cur += static_cast<char>(std::tolower(ch));
    }
    flush();
    return words;
}

// Reads the shared tables without locking; the caller must hold the mutex, as Resolve does.
SpriteLook SpriteIcons::ResolveUncached(std::string_view sprite) const {
    SpriteLook look;
    if (sprite.empty()) {
        look.drawing = "rect";
        return look;
    }
    if (auto it = registered_.find(sprite); it != registered_.end()) return it->second;

    const std::vector<std::string> words = Words(sprite);
    // The rule runs under Resolve's lock. When it returns true its look is final; when it returns
    // false, what it wrote to look stays, except the drawing, which is overwritten below.
    if (nameRule_ && nameRule_(sprite, words, look)) return look;
    // The last number wins: "Level3_12" gives 12. Words splits at digit edges, so a word that
    // starts with a digit is all digits.
    for (const std::string& w : words)
        if (std::isdigit(static_cast<unsigned char>(w[0]))) look.number = std::atoi(w.c_str());
    std::string_view panel = PanelWord(words);
    look.drawing = panel.empty() ? "panel" : std::string(panel);
    return look;
}

// Table order decides, not the order in the name: "PanelButton" and "ButtonPanel" both give
// "button", whose row comes first.
std::string_view SpriteIcons::PanelWord(const std::vector<std::string>& words) {
    for (const WordRule& r : kPanelWords)
        if (HasWord(words, r.word)) return r.drawing;
    return {};
}

// Returns a copy, because another thread may clear the cache as soon as the lock is released.
SpriteLook SpriteIcons::Resolve(std::string_view sprite) const {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(sprite); it != cache_.end()) return it->second;
    SpriteLook look = ResolveUncached(sprite);
    // A registered look or a name rule may ask for a drawing nobody defined; the fallback is
    // cached along with the look.
    if (drawings_.find(look.drawing) == drawings_.end()) look.drawing = "panel";
    cache_[std::string(sprite)] = look;
    return look;
}

void SpriteIcons::DrawLook(VectorPainter& painter, const SpriteLook& look) const {
    // Function and flag are copied under the lock and the drawing runs after it is released, so
    // painting does not block other threads and survives a Define of the same name meanwhile.
    DrawFn fn;
    bool square = true;
    {
        std::lock_guard lock(mutex_);
        auto it = drawings_.find(look.drawing);
        // The constructor adds "panel" and no method here removes entries, so this lookup finds
        // one.
        if (it == drawings_.end()) it = drawings_.find("panel");
        fn = it->second.fn;
        square = it->second.square;
    }
    if (square) {
        painter.UseSquare();
    } else {
        painter.UseRect();
    }
    fn(painter, look);
    // Puts the painter back to the full rect, so a square drawing does not affect whatever is
    // painted next.
    painter.UseRect();
}

void SpriteIcons::Draw(VectorPainter& painter, std::string_view sprite) const {
    DrawLook(painter, Resolve(sprite));
}

} // namespace engine
