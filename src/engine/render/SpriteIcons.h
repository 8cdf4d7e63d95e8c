#pragma once
// Sprite names to vector drawings. A name is resolved by, in order: an exact registration; the name
// rule the game sets, which reads the name's words; panel words (bg, panel, button, bar, slot, card,
// ...) giving a generic UI shape; and finally a rounded panel in the image's colour. An image without a
// sprite is a plain rectangle. The engine defines only the generic UI shapes (rect, panel, button, bar,
// slot, card, tab, ribbon, glow, rays, circle, line, ring, dot); everything else is defined by the game.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class VectorPainter;

struct SpriteLook {
    std::string drawing; // a defined drawing name
    Vec4 accent{1.0f};   // colour hint from the name (white when none)
    int number = 0;      // the name's number (the last run of digits), or what the name rule makes it
    float angle = 0;     // turns, for arrows
    bool operator==(const SpriteLook&) const = default;
};

class SpriteIcons {
public:
    using DrawFn = std::function<void(VectorPainter&, const SpriteLook&)>;
    // Fills the look of a name from its words; false leaves the name to the panel words.
    using NameRule =
        std::function<bool(std::string_view sprite, const std::vector<std::string>& words, SpriteLook& look)>;

    static SpriteIcons& Get();

    // Exact name to drawing, for sprites the game wants drawn a particular way.
    void Register(std::string sprite, SpriteLook look);
    // Replaces the name rule (an empty one: panel words only).
    void SetNameRule(NameRule rule);
    // Adds or replaces a drawing.
    void Define(std::string drawing, DrawFn fn, bool square = true);
    bool HasDrawing(std::string_view drawing) const;
    std::vector<std::string> Drawings() const;

    SpriteLook Resolve(std::string_view sprite) const;
    // Draws the sprite into the painter's box.
    void Draw(VectorPainter& painter, std::string_view sprite) const;
    void DrawLook(VectorPainter& painter, const SpriteLook& look) const;

    // The words of a name: lower case, split at separators, digits and camel-case humps.
    static std::vector<std::string> Words(std::string_view name);
    // Whether the words hold `word`, or its plural with a trailing "s".
    static bool HasWord(const std::vector<std::string>& words, std::string_view word);
    // The generic UI shape the first matching panel word asks for ("button", "bar", ...), or empty.
    static std::string_view PanelWord(const std::vector<std::string>& words);

private:
    SpriteIcons();
    struct Drawing {
        DrawFn fn;
        bool square = true;
    };
    SpriteLook ResolveUncached(std::string_view sprite) const;

    mutable std::mutex mutex_;
    std::map<std::string, Drawing, std::less<>> drawings_;
    std::map<std::string, SpriteLook, std::less<>> registered_;
    NameRule nameRule_;
    mutable std::map<std::string, SpriteLook, std::less<>> cache_;
};

} // namespace engine
