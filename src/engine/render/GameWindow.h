#pragma once
// The windowed front end of one running engine: the SDL window and its events (the mouse as the
// pointer, Esc as the back key, closing as quit, F1 the developer overlay, F2 the program's second
// panel, F11 full screen), the frame drawn in the engine's render phase (scene, world and screen
// canvases, overlay), screenshots, and the SDL_mixer audio backend. The window stands for a phone display of the game's portrait shape: the
// largest such part of it is the display, and the game's screen (Screen::Size()) is fitted into it,
// scene and UI alike, with bars on the rest; pointer positions come back through the same fit.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/FontSet.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GameViewport.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"

struct ImGuiContext;

struct ImFontAtlas;

namespace engine {

struct FrontEndOptions {
    WindowOptions window;
    // Multisampling of the frame; 0 for none, -1 to choose: 4 on a graphics card, none on Mesa's
    // software rasterisers, which would miss 60 frames a second with it.
    int samples = -1;
    bool audio = true; // false: the silent recording backend stays
    std::string fontPath = FontSet::kDefaultPath;
    // The shape of the display the window stands for; zero for the whole window.
    Resolution displayShape{1080, 1920};
    // Lets the libraries' own terminal messages through, and says why there is no sound.
    bool verbose = false;
};

class GameWindow;

// Draws the engine's frame into the window in the render phase, and tells the window when the engine
// goes away (a script's restart makes a new one).
class WindowRenderSystem : public EngineSystem {
public:
    explicit WindowRenderSystem(Engine&) {}
    ~WindowRenderSystem() override;
    GameWindow* window = nullptr;
    void OnRender() override;
};

class GameWindow {
public:
    explicit GameWindow(FrontEndOptions options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Window, GL, fonts, renderers and audio; false with the reason.
    bool Open(std::string& error);
    bool IsOpen() const { return window_.IsOpen(); }

    // Draws this engine's frames from now on and tells its screen the window's size.
    void Attach(Engine& engine);
    void Detach();
    Engine* Attached() const { return engine_; }
    // Frames are drawn only while enabled (scripts can run ahead without drawing).
    void SetDrawing(bool enabled) { drawing_ = enabled; }
    bool Drawing() const { return drawing_; }

    // Feeds the window's events to the attached engine; false once the window was asked to close.
    bool PumpEvents();
    bool QuitRequested() const { return quitRequested_; }
    // Frames of real time until `frame` returns false or the window closes: events, then the frame
    // (which draws), paced to 60 a second when the swap does not wait for the display.
    void RunLoop(const std::function<bool(double realDt)>& frame);
    // Told the name of every key pressed (SDL's names: "H", "Space"), after the window's own keys.
    std::function<void(const std::string& key)> onKey;

    // Draws the attached engine's scene and shows it; the render phase calls this.
    void RenderFrame();
    // The last frame drawn.
    FrameImage Capture() const;

    // The part of the window that is the display (what Screen::CurrentResolution() reports).
    Resolution DisplayResolution() const;
    GameViewport Viewport() const;
    Window& GetWindow() { return window_; }
    DevOverlay& Overlay() { return overlay_; }
    const SceneDrawList& LastDrawList() const { return drawList_; }
    double LastRenderSeconds() const { return lastRenderSeconds_; }

    // Keeps Mesa's software rasteriser loaded until exit, so leak checkers do not see its
    // unload as leaks (sanitizer builds and tests).
    static void PinSoftwareRenderer();

private:
    friend class WindowRenderSystem;
    void HandlePointer(Vec2 windowPx, int kind);
    void UpdateScreenSize();

    FrontEndOptions options_;
    Window window_;
    ImGuiContext* imgui_ = nullptr;
    // The glyphs are rasterised on a worker while the window and GL start; the context shares it.
    std::unique_ptr<ImFontAtlas> atlas_;
    bool imguiSdl_ = false, imguiGl_ = false;
    FontSet fonts_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<RenderTarget> target_;
    SceneDrawList drawList_;
    DevOverlay overlay_;
    Engine* engine_ = nullptr;
    bool drawing_ = true;
    bool quitRequested_ = false;
    bool pointerDown_ = false;
    bool audioInstalled_ = false;
    double lastRenderSeconds_ = 0;
};

} // namespace engine
