#pragma once
// Sprite names to vector drawings. The game names its sprites freely ("goldIcon", "bg_Weapon3",
// "img_DiceValue4"), so a name is resolved by, in order: an exact registration; dice faces; panel words
// (bg, panel, button, bar, slot, card, ...) which give a shaped panel, coloured by any colour, rarity
// or currency word in the name; icon words (gold, gem, star, lock, sword, close, ...); and finally a
// rounded panel in the image's colour. An image without a sprite is a plain rectangle. Nothing is ever
// drawn as an empty box.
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
    int number = 0;      // dice face, multiplier, or 0
    float angle = 0;     // turns, for arrows
    bool operator==(const SpriteLook&) const = default;
};

class SpriteIcons {
public:
    using DrawFn = std::function<void(VectorPainter&, const SpriteLook&)>;

    static SpriteIcons& Get();

    // Exact name to drawing, for sprites the game wants drawn a particular way.
    void Register(std::string sprite, SpriteLook look);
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
    mutable std::map<std::string, SpriteLook, std::less<>> cache_;
};

} // namespace engine
