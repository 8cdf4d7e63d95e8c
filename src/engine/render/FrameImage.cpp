/*
 * Reads single pixels from a captured RGBA frame and saves the frame as a PNG, refusing an empty
 * one.
 */
#include "engine/render/FrameImage.h"

#include <stb_image_write.h>

namespace engine {

Vec4 FrameImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const uint8_t* p =
        rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool FrameImage::WritePng(const std::string& path, std::string& error) const {
    if (Empty()) {
        error = "no frame was captured";
        return false;
    }
    // The last argument is the row stride in bytes: rows are packed without padding, four bytes a
    // pixel, as Pixel also assumes.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
