#pragma once
// An off-screen frame (colour and depth, optionally multisampled) the whole frame is drawn into; it is
// resolved once and then shown or read back, so screenshots do not depend on the window being visible.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Reallocates only when the size or sample count changes; falls back to no multisampling.
    bool Resize(int width, int height, int samples, std::string& error);
    void Bind() const;
    // Resolves the samples into the single-sampled copy.
    void Resolve() const;
    // Copies the resolved frame to the window's framebuffer.
    void Present(int windowWidth, int windowHeight) const;
    // RGBA rows of the resolved frame, top row first.
    std::vector<uint8_t> ReadPixels() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }

private:
    void Release();
    bool Allocate(int samples, std::string& error);

    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
};

} // namespace engine
