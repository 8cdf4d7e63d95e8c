#pragma once
// DejaVu Sans in Dear ImGui's font atlas at a few sizes; text is drawn with the nearest size and
// scaled from it. Without the font file the built-in font stands in.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

class FontSet {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Adds the fonts to the atlas (before it is built); false when the built-in font had to stand in.
    bool Load(ImFontAtlas& atlas, const std::string& path = kDefaultPath);
    // The font to draw text of this many pixels with.
    ImFont* Pick(float pixels) const;
    // The developer overlay's font.
    ImFont* Small() const { return fonts_.empty() ? nullptr : fonts_.front(); }
    bool UsingDejaVu() const { return dejaVu_; }

private:
    std::vector<ImFont*> fonts_; // by ascending size
    std::vector<float> sizes_;   // known before the atlas is built
    bool dejaVu_ = false;
};

} // namespace engine
