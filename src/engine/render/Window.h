#pragma once
// The SDL2 window with an OpenGL 3.3 core context. Portrait by default, resizable; F11 toggles
// desktop full screen. Sizes are in window pixels (what mouse events report); the drawable may be
// larger on high-density displays.
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Brawlmore";
    int width = 540;
    int height = 960;
    bool hidden = false; // screenshots and tests
    bool fullScreen = false;
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with the reason in `error` (no video driver, no GL 3.3).
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    Vec2 Size() const;
    Vec2 DrawableSize() const;
    void ToggleFullScreen();
    bool FullScreen() const;
    void Swap();
    // Whether the swap waits for the display; otherwise the caller paces frames.
    bool VsyncActive() const { return vsync_; }
    const std::string& VideoDriver() const { return driver_; }
    std::string GlDescription() const;

    SDL_Window* Sdl() const { return window_; }
    void* GlContext() const { return context_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool ownsVideo_ = false;
    std::string driver_;
};

} // namespace engine
