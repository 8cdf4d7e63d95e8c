#pragma once
// A captured frame: RGBA rows, top row first, written as PNG with stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // 0..1 colour of a pixel; black outside the frame.
    Vec4 Pixel(int x, int y) const;
    // False with the reason in `error`.
    bool WritePng(const std::string& path, std::string& error) const;
};

} // namespace engine
