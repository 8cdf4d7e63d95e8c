/*
 * Loads one typeface into an ImGui atlas at four sizes, or the built-in font when none could be
 * added, and picks one by wanted pixel height. Font pointers and sizes sit in two parallel vectors
 * in ascending order, which the first-match search in Pick depends on.
 */
#include "engine/render/FontSet.h"

#include <imgui.h>

#include <filesystem>

namespace engine {

namespace {
// Latin with its accents (Vietnamese included), punctuation, arrows and the symbols UI text uses.
const ImWchar kFullRanges[] = {0x0020, 0x024F, 0x0300, 0x036F, 0x1EA0, 0x1EF9, 0x2000,
                               0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0x2200, 0x22FF,
                               0x25A0, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0};
// Large sizes keep the atlas small: Latin-1 and the common symbols only.
const ImWchar kLargeRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2190, 0x2193,
                                0x2605, 0x2606, 0x2713, 0x2716, 0};
} // namespace

bool FontSet::Load(ImFontAtlas& atlas, const std::string& path) {
    fonts_.clear();
    sizes_.clear();
    dejaVu_ = false;
    // With an error_code, exists reports a failed lookup as false instead of throwing, which leads
    // to the built-in font.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const float sizes[] = {16.0f, 26.0f, 42.0f, 72.0f};
        for (float size : sizes) {
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = false;
            ImFont* f =
                atlas.AddFontFromFileTTF(path.c_str(), size, &cfg, size > 30.0f ? kLargeRanges : kFullRanges);
            if (f) {
                fonts_.push_back(f);
                sizes_.push_back(size);
            }
        }
        dejaVu_ = !fonts_.empty();
    }
    if (fonts_.empty()) {
        fonts_.push_back(atlas.AddFontDefault());
        sizes_.push_back(13.0f);
    }
    return dejaVu_;
}

ImFont* FontSet::Pick(float pixels) const {
    if (fonts_.empty()) return nullptr;
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (sizes_[i] >= pixels * 0.92f) return fonts_[i];
    return fonts_.back();
}

} // namespace engine
