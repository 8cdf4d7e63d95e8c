/*
 * Runs a game engine inside a desktop window: SDL events become game input, and the engine's
 * frames are drawn through OpenGL with ImGui on top. Open must succeed before RunLoop, which pumps
 * events, calls the frame callback and keeps the pace. Drawing comes back in through the engine:
 * Attach gives the window to a WindowRenderSystem, whose OnRender calls RenderFrame. Window and
 * system point at each other, so whichever goes first clears the other's pointer. Pointer input
 * and drawing both use Viewport, so a click lands where the player sees it.
 */
#include "engine/render/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/LibraryNoise.h"
#include "engine/audio/ClipBank.h"
#include "engine/render/SdlAudio.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ while Clang answers through __has_feature. The second test is
// nested because a preprocessor without __has_feature could not parse it on the #elif line.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

enum PointerKind { kDown, kMove, kUp };

// The social service's game-visibility callback follows the window; only an engine that has its
// services made hears it.
void TellGameVisibility(Engine& engine, Uint8 event) {
    Services* services = engine.FindSystem<Services>();
    if (!services) return;
    if (event == SDL_WINDOWEVENT_HIDDEN || event == SDL_WINDOWEVENT_MINIMIZED)
        services->Social().SetGameVisible(false);
    if (event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED)
        services->Social().SetGameVisible(true);
}

} // namespace

// Runs when the engine goes before the window. Clearing engine_ keeps the window off a destroyed
// engine, and clearing pointerDown_ keeps a press begun in the old engine from sending its release
// to the next.
WindowRenderSystem::~WindowRenderSystem() {
    if (window) {
        window->engine_ = nullptr;
        window->pointerDown_ = false;
    }
}

void WindowRenderSystem::OnRender() {
    if (window) window->RenderFrame();
}

void GameWindow::PinSoftwareRenderer() {
    // The static initialiser runs once, however often this is called, and RTLD_NODELETE keeps the
    // library mapped even after other handles to it are closed.
    static void* handle = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)handle;
}

GameWindow::GameWindow(FrontEndOptions options) : options_(std::move(options)) {}

// Also cleans up after an Open that stopped halfway, so the flags and pointers tell which steps
// were reached. Detaching comes first so that the engine's render system no longer holds a window
// being torn down.
GameWindow::~GameWindow() {
    Detach();
    if (audioInstalled_) Audio::SetBackend(nullptr);
    if (imgui_) Screen::SetResolutionListener(nullptr);
    if (window_.IsOpen()) SDL_GL_MakeCurrent(window_.Sdl(), window_.GlContext());
    if (imgui_) ImGui::SetCurrentContext(imgui_);
    if (imguiGl_) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
    // GL objects go while the context is still current.
    scene_.reset();
    target_.reset();
    if (imgui_) ImGui::DestroyContext(imgui_);
    atlas_.reset();
    window_.Close();
}

bool GameWindow::Open(std::string& error) {
    if (kSanitized) PinSoftwareRenderer();
    if (!options_.verbose) QuietLibraryNoise();
    IMGUI_CHECKVERSION();
    atlas_ = std::make_unique<ImFontAtlas>();
    // The fonts must be in the atlas before the worker starts building it, and nothing else may
    // touch the atlas until the join.
    const bool dejaVu = fonts_.Load(*atlas_, options_.fontPath);
    // Rasterising the glyphs is the longest part of the first frame; it needs no context.
    std::thread glyphs([atlas = atlas_.get()] { atlas->Build(); });
    const bool opened = window_.Open(options_.window, error);
    // Joined before the result is checked: destroying a joinable std::thread ends the program, and
    // the worker is still using the atlas.
    glyphs.join();
    if (!opened) return false;

    imgui_ = ImGui::CreateContext(atlas_.get());
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini next to wherever the game was started.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6.0f;
    if (!dejaVu)
        Log::Warning("font " + options_.fontPath + " not found; using the built-in font");
    io.FontDefault = fonts_.Small();
    imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_.Sdl(), window_.GlContext());
    imguiGl_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!imguiSdl_ || !imguiGl_) {
        error = "Dear ImGui could not start on this window";
        return false;
    }
    // Has to wait for the open window, since the choice reads its GL description. The result
    // replaces the negative value, so RenderFrame gives Resize and the overlay text the real
    // count.
    if (options_.samples < 0) {
        const std::string gl = window_.GlDescription();
        bool software = gl.find("llvmpipe") != std::string::npos ||
                        gl.find("softpipe") != std::string::npos || gl.find("swrast") != std::string::npos;
        options_.samples = software ? 0 : 4;
    }
    scene_ = std::make_unique<SceneRenderer>();
    if (!scene_->Init(error)) return false;
    ui_ = std::make_unique<UiRenderer>(fonts_);
    target_ = std::make_unique<RenderTarget>();

    if (options_.audio) {
        std::string why;
        if (auto audio = SdlAudio::Open(why, ClipBank::Global())) {
            Audio::SetBackend(std::move(audio));
            // Records that the global audio backend came from here, so RunLoop updates it and the
            // destructor removes it.
            audioInstalled_ = true;
        } else {
            // Not a problem for the window to show: many desktops have no sound device, and the game
            // plays on without one.
            std::fprintf(stderr, "brawlmore: no sound device; playing silent\n");
            if (options_.verbose) std::fprintf(stderr, "brawlmore: %s\n", why.c_str());
            Log::Info("no sound: " + why);
        }
    }
    Screen::SetResolutionListener([](const ResolutionRequest& r) {
        // On a desktop the player sizes the window; the game's screen is fitted into it.
        Log::Info("the game draws at " + std::to_string(r.width) + " x " + std::to_string(r.height));
    });
    return true;
}

void GameWindow::Attach(Engine& engine) {
    // Lets go of the previous engine first, or its render system would still hold this window and
    // ask it to draw.
    Detach();
    engine_ = &engine;
    engine.System<WindowRenderSystem>().window = this;
    UpdateScreenSize();
}

void GameWindow::Detach() {
    if (engine_) {
        if (auto* s = engine_->FindSystem<WindowRenderSystem>()) s->window = nullptr;
    }
    engine_ = nullptr;
    pointerDown_ = false;
}

Resolution GameWindow::DisplayResolution() const {
    Vec2 s = window_.Size();
    return Screen::Fit({static_cast<int>(s.x), static_cast<int>(s.y)}, options_.displayShape);
}

void GameWindow::UpdateScreenSize() {
    Vec2 s = window_.Size();
    if (s.x >= 1 && s.y >= 1) Screen::SetDisplayResolution(DisplayResolution());
}

// Worked out afresh on each call, so no stored fit can go stale after a resize or a resolution
// change.
GameViewport GameWindow::Viewport() const {
    Resolution r = Screen::Size();
    return GameViewport::Fit(window_.Size(), Vec2(static_cast<float>(r.width), static_cast<float>(r.height)));
}

void GameWindow::HandlePointer(Vec2 windowPx, int kind) {
    if (!engine_ || !engine_->Running()) return;
    Input& input = engine_->System<Input>();
    Vec2 p = Viewport().WindowToScreen(windowPx);
    switch (kind) {
    case kDown:
        input.PointerDown(p);
        break;
    case kMove:
        input.PointerMove(p);
        break;
    default:
        input.PointerUp(p);
        break;
    }
}

bool GameWindow::PumpEvents() {
    ImGui::SetCurrentContext(imgui_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        const bool shown = overlay_.visible || (overlay_.panel && overlay_.panelVisible);
        // ImGui's claim on the mouse or keyboard counts only while a developer window is shown;
        // otherwise the input goes to the game.
        const bool overlayMouse = shown && ImGui::GetIO().WantCaptureMouse;
        const bool overlayKeyboard = shown && ImGui::GetIO().WantCaptureKeyboard;
        switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (engine_ && e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_->EnterBackground();
            if (engine_ && e.window.event == SDL_WINDOWEVENT_RESTORED) engine_->ExitBackground();
            if (engine_) TellGameVisibility(*engine_, e.window.event);
            break;
        case SDL_KEYDOWN:
            // A held key keeps sending down events; without this, holding F1 or F11 would toggle
            // back and forth.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE && !overlayKeyboard && engine_ && engine_->Running())
                engine_->System<Input>().PressBackKey();
            if (e.key.keysym.sym == SDLK_F1) overlay_.visible = !overlay_.visible;
            if (e.key.keysym.sym == SDLK_F2 && overlay_.panel) overlay_.panelVisible = !overlay_.panelVisible;
            if (e.key.keysym.sym == SDLK_F11) window_.ToggleFullScreen();
            if (onKey && !overlayKeyboard) onKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press counts only inside the game's screen and off the overlay. pointerDown_
            // remembers it, so moves and releases without such a press are dropped.
            if (e.button.button == SDL_BUTTON_LEFT && !overlayMouse && !pointerDown_) {
                Vec2 p(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (Viewport().Contains(p)) {
                    pointerDown_ = true;
                    HandlePointer(p, kDown);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_)
                HandlePointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, kMove);
            break;
        case SDL_MOUSEBUTTONUP:
            // The overlay is not asked here: a press the game has seen needs its release even when
            // the cursor ends over an overlay window, or the pointer would stay held down.
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                HandlePointer({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, kUp);
            }
            break;
        default:
            break;
        }
    }
    return !quitRequested_;
}

void GameWindow::RunLoop(const std::function<bool(double)>& frame) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto last = Clock::now();
    auto deadline = last + period;
    double dt = 1.0 / 60.0;
    while (PumpEvents()) {
        if (!frame(dt)) break;
        if (audioInstalled_) Audio::Current().Update();
        if (!window_.VsyncActive()) {
            // Frames on a fixed beat; after a stall the beat starts again from now.
            auto now = Clock::now();
            if (now < deadline) {
                std::this_thread::sleep_until(deadline);
                // Advances from the deadline and not from now, so late wake-ups do not add up:
                // with a 16.7 ms period, waking 1 ms late leaves 15.7 ms to the next beat.
                deadline += period;
            } else {
                deadline = now + period;
            }
        }
        // Read after the sleep, so dt covers both work and waiting. A stall of 2 s reaches the
        // game as 0.1 s.
        auto now = Clock::now();
        // Real time drives the game; a stall (a dragged window, a debugger) is not caught up on.
        dt = std::min(Seconds(now - last), 0.1);
        last = now;
    }
}

void GameWindow::RenderFrame() {
    if (!drawing_ || !window_.IsOpen() || !engine_ || !target_) return;
    auto start = Clock::now();
    ImGui::SetCurrentContext(imgui_);
    SDL_GL_MakeCurrent(window_.Sdl(), window_.GlContext());
    Scene& scene = engine_->GetScene();
    const GameViewport viewport = Viewport();
    const Camera* camera = Camera::Main();

    drawList_.Collect(scene);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // The background draw list lies behind every ImGui window, so the overlay stays on top of the
    // game's UI.
    ui_->Draw(*ImGui::GetBackgroundDrawList(), scene, viewport, camera);
    // The render time is that of the last completed frame, since this one is still being drawn.
    overlay_.RecordFrame(engine_->TimeData().realDt, lastRenderSeconds_);
    if (overlay_.visible) {
        overlay_.info = std::to_string(drawList_.UnitCount()) + " units, " +
                        std::to_string(drawList_.InstanceCount()) + " shapes, " +
                        std::to_string(drawList_.Billboards().size()) + " particles; " +
                        std::to_string(options_.samples) + "x samples; " + window_.GlDescription();
    }
    overlay_.Draw(*engine_);
    overlay_.DrawProblems(engine_->TimeData().realTime);
    ImGui::Render();

    Vec2 windowSize = window_.Size();
    Vec2 drawable = window_.DrawableSize();
    // Drawable pixels per window unit, for example 2 on a high-density display; the viewport is in
    // window units, GL in pixels.
    Vec2 k = drawable / glm::max(windowSize, Vec2(1.0f));
    std::string error;
    // ImGui::Render has already closed the ImGui frame, so returning here leaves the next NewFrame
    // call in order.
    if (!target_->Resize(static_cast<int>(drawable.x), static_cast<int>(drawable.y), options_.samples,
                         error)) {
        Log::Error("cannot draw: " + error);
        return;
    }
    target_->Bind();
    // GL's viewport origin is the bottom-left corner.
    int vx = static_cast<int>(viewport.origin.x * k.x + 0.5f);
    int vw = static_cast<int>(viewport.size.x * k.x + 0.5f);
    int vh = static_cast<int>(viewport.size.y * k.y + 0.5f);
    // Turns the top-down origin into a bottom-up one: 2000 pixels high, 100 from the top and 1500
    // tall gives 2000 - 100 - 1500 = 400.
    int vy = static_cast<int>(drawable.y) - static_cast<int>(viewport.origin.y * k.y + 0.5f) - vh;
    // glClear ignores the viewport but obeys the scissor box, so with the scissor test off the
    // whole target is filled.
    if (vx > 0 || vy > 0 || vw < target_->Width() || vh < target_->Height()) {
        // The bars beside the game's screen.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.06f, 0.06f, 0.08f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ViewSetup view = ViewSetup::From(camera, viewport.size.x / std::max(viewport.size.y, 1.0f));
    scene_->Draw(drawList_, view, vx, vy, vw, vh);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    target_->Resolve();
    target_->Present(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    // Taken before the swap, so waiting for the display is not counted as render time.
    lastRenderSeconds_ = Seconds(Clock::now() - start);
    window_.Swap();
}

// Before anything has been drawn the image keeps its zero size, which Empty reports and WritePng
// turns into an error.
FrameImage GameWindow::Capture() const {
    FrameImage img;
    if (!window_.IsOpen() || !target_ || target_->Width() <= 0) return img;
    SDL_GL_MakeCurrent(window_.Sdl(), window_.GlContext());
    img.width = target_->Width();
    img.height = target_->Height();
    img.rgba = target_->ReadPixels();
    return img;
}

} // namespace engine
