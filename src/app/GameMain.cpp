// brawlmore: the game in a window. With --script it first plays a brawlmore-sim script (then goes on
// in the window); with --screenshot it renders a number of frames, writes a PNG and exits.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameSprites.h"
#include "app/ItemSprites.h"
#include "app/LevelEditorPanel.h"
#include "app/LoadingSprites.h"
#include "app/MapSprites.h"
#include "app/RewardSprites.h"
#include "app/ScriptRunner.h"
#include "battle/UnitPoses.h"
#include "engine/assets/Assets.h"
#include "engine/audio/ClipBank.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/sdk/Services.h"
#include "engine/testing/Harness.h"
#include "fx/SoundRecipes.h"
#include "scenes/GameScenes.h"
#include "services/AdsManager.h"

namespace {

struct Options {
    std::string dataDir;
    std::string script;
    std::string screenshot;
    int frames = 1;
    bool framesGiven = false; // without --screenshot: play this many frames in the window, then quit
    std::string scriptText;
    uint64_t seed = 0;
    bool seedGiven = false;
    int width = 540;
    int height = 960;
    int samples = -1;
    bool fullScreen = false;
    bool noAudio = false;
    bool overlay = false;
    int editorLevel = 0; // the level editor open on this level at start; 0: closed
    bool verbose = false;
    bool noAds = false;
    double runFor = 0; // seconds of real time, then quit (0: until the window closes)
};

// Start-up is measured from here: the process's statics are made just before main runs.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
double firstFrameMs = -1;
void NoteFirstFrame() {
    if (firstFrameMs < 0)
        firstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
                .count();
}

// Frames of the window loop, for the report at the end of a timed run.
class FrameCounter {
public:
    // Stops after `limit` seconds and after `frameLimit` frames; 0 for no such limit.
    explicit FrameCounter(double limit, int frameLimit = 0) : limit_(limit), frameLimit_(frameLimit) {}
    // False once the time or the frames are up.
    bool Count(double dt) {
        total_ += dt;
        if (frameLimit_ > 0 && ++counted_ >= frameLimit_) return false;
        // The first frame builds shaders and the font atlas (the next one is given its length).
        if (++calls_ > 2) {
            ++frames_;
            seconds_ += dt;
            worst_ = std::max(worst_, dt);
        }
        return limit_ <= 0 || total_ < limit_;
    }
    void Report() const {
        if (limit_ > 0 && firstFrameMs >= 0)
            std::printf("brawlmore: first frame %.0f ms after start\n", firstFrameMs);
        if (limit_ <= 0 || frames_ == 0) return;
        std::printf("brawlmore: %d frames in %.1f s: %.1f frames a second, slowest %.1f ms\n", frames_,
                    seconds_, frames_ / std::max(seconds_, 1e-9), worst_ * 1000.0);
    }

private:
    double limit_;
    int frameLimit_;
    int counted_ = 0;
    int calls_ = 0, frames_ = 0;
    double total_ = 0, seconds_ = 0, worst_ = 0;
};

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brawlmore";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/brawlmore";
    return std::filesystem::current_path() / "brawlmore-data";
}

engine::FrontEndOptions FrontEnd(const Options& o) {
    engine::FrontEndOptions f;
    f.window.width = o.width;
    f.window.height = o.height;
    f.window.fullScreen = o.fullScreen;
    f.window.hidden = !o.screenshot.empty();
    f.window.title = "Brawlmore " + engine::AppInfo::Version();
    // Screenshots take their time and smooth their edges; play keeps 60 frames a second.
    f.samples = o.samples >= 0 ? o.samples : (o.screenshot.empty() ? -1 : 4);
    f.audio = !o.noAudio && o.screenshot.empty();
    f.verbose = o.verbose;
    return f;
}

// The level editor on F2, saving under the data folder; open at start on `o.editorLevel` when given.
void InstallEditor(const Options& o, engine::GameWindow& window, std::unique_ptr<LevelEditorPanel>& editor,
                   const std::filesystem::path& dataDir) {
    editor = std::make_unique<LevelEditorPanel>(dataDir);
    engine::DevOverlay& overlay = window.Overlay();
    overlay.panel = [panel = editor.get(), &overlay](engine::Engine& e) {
        panel->Draw(e, overlay.panelVisible);
    };
    overlay.panelVisible = o.editorLevel > 0;
    if (o.editorLevel > 0) editor->Open(o.editorLevel);
}

bool WriteScreenshot(engine::GameWindow& window, const std::string& path) {
    std::string error;
    if (!window.Capture().WritePng(path, error)) {
        std::fprintf(stderr, "brawlmore: %s\n", error.c_str());
        return false;
    }
    std::printf("brawlmore: wrote %s\n", path.c_str());
    return true;
}

// Plain play: the player's own save, the real clock.
int Play(const Options& o, engine::GameWindow& window) {
    engine::EngineConfig cfg;
    cfg.rngSeed = o.seedGiven
                      ? o.seed
                      : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::filesystem::path dir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    cfg.storePath = dir / data_folder::kSaveFile;
    cfg.startScene = GameScenes::kLoadingScene;
    // The game's start-up sees the display the window stands for, not the window.
    engine::Resolution display = window.DisplayResolution();
    cfg.screenWidth = display.width;
    cfg.screenHeight = display.height;
    GameScenes::Register();
    engine::Engine game(cfg);
    engine::Services::Of(game);
    game.Launch();
    window.Attach(game);
    std::unique_ptr<LevelEditorPanel> editor;
    InstallEditor(o, window, editor, dir);
    std::printf("brawlmore: F1 shows the developer overlay, F2 the level editor\n");
    FrameCounter counter(o.runFor, o.framesGiven ? o.frames : 0);
    window.RunLoop([&](double dt) {
        game.Frame(dt);
        NoteFirstFrame();
        return game.Running() && counter.Count(dt);
    });
    counter.Report();
    // Closing the window quits as a player would: quit hooks, then the store syncs.
    game.Quit();
    window.Overlay().panel = nullptr;
    return 0;
}

// A folder made on request and removed with its contents when it goes.
struct TemporaryFolder {
    std::filesystem::path path;
    std::string Make(const std::string& prefix) {
        path = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
        return path.string();
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A script first (as brawlmore-sim runs it), then the window: either N frames and a PNG, or play on.
int PlayScript(const Options& o, engine::GameWindow& window) {
    ScriptRunner::Options ro;
    ro.dataDir = o.dataDir;
    // A fresh game still keeps its save on disk, so that a scripted `restart` finds the progress again.
    TemporaryFolder temporary;
    if (ro.dataDir.empty()) ro.dataDir = temporary.Make("brawlmore-script-");
    ro.seed = o.seedGiven ? o.seed : 1;
    ScriptRunner runner(ro);
    std::unique_ptr<LevelEditorPanel> editor;
    InstallEditor(o, window, editor, ro.dataDir);
    struct Unhook {
        engine::GameWindow& w;
        ~Unhook() { w.Overlay().panel = nullptr; }
    } unhook{window};

    const std::string& text = o.scriptText;
    runner.Start();
    // The window is the display: the headless start-up's fake screen and its requests do not apply,
    // also after a scripted restart, whose start-up asks for them again.
    auto attach = [&] {
        engine::Screen::Reset();
        window.Attach(runner.GetHarness().GetEngine());
    };
    attach();
    window.SetDrawing(false);

    bool ok = true;
    runner.AddCommand("screenshot", [&](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1) return "screenshot takes a file name";
        attach();
        window.SetDrawing(true);
        runner.GetHarness().StepFrame();
        window.SetDrawing(false);
        std::string error;
        if (!window.Capture().WritePng(a[0], error)) return error;
        std::printf("brawlmore: wrote %s\n", a[0].c_str());
        return std::nullopt;
    });
    runner.AddCommand("__window", [&](const std::vector<std::string>&) -> std::optional<std::string> {
        attach();
        engine::Harness& h = runner.GetHarness();
        if (!o.screenshot.empty()) {
            // Only the last frame needs drawing.
            h.StepFrames(std::max(o.frames, 1) - 1);
            window.SetDrawing(true);
            h.StepFrame();
            ok = WriteScreenshot(window, o.screenshot);
            return std::nullopt;
        }
        window.SetDrawing(true);
        FrameCounter counter(o.runFor, o.framesGiven ? o.frames : 0);
        window.RunLoop([&](double dt) {
            h.StepFrame(dt);
            return h.Running() && counter.Count(dt);
        });
        counter.Report();
        return std::nullopt;
    });
    std::istringstream script(text + "\n__window\n");
    int rc = runner.Run(script, o.script.empty() ? "(no script)" : o.script);
    if (rc != ScriptRunner::kOk) return rc;
    return ok ? 0 : 1;
}

// Bad input found before the window opens: the assets, the script, the data folder.
std::optional<std::string> RefuseToStart(Options& o) {
    if (std::string problem = engine::Assets::RootProblem(); !problem.empty()) return problem;
    if (!o.script.empty()) {
        std::string error;
        auto text = command_line::ReadFile(o.script, error);
        if (!text) return error;
        o.scriptText = std::move(*text);
    }
    // Plain play keeps the player's own save; a script or a screenshot plays a fresh game unless given one.
    const bool ownSave = o.script.empty() && o.screenshot.empty();
    if (!ownSave && o.dataDir.empty()) return std::nullopt;
    return data_folder::Prepare(o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir));
}

// A window nobody can see is refused unless it writes a screenshot or stops by itself: without a
// display SDL falls back to its offscreen driver, and the game would run unseen for ever.
int RefuseInvisible(const Options& o, engine::GameWindow& window) {
    const std::string& driver = window.GetWindow().VideoDriver();
    if (!o.screenshot.empty() || (driver != "offscreen" && driver != "dummy")) return 0;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) {
        // The code of a window that cannot open: ./play then plays headless.
        std::fprintf(
            stderr,
            "brawlmore: no display (DISPLAY and WAYLAND_DISPLAY reach no screen; SDL found only its "
            "invisible '%s' driver); play headless with brawlmore-sim play, or give --screenshot FILE\n",
            driver.c_str());
        return 3;
    }
    if (o.framesGiven || o.runFor > 0) return 0;
    std::fprintf(stderr,
                 "brawlmore: SDL_VIDEODRIVER=%s shows no window; give --screenshot FILE, --frames N or "
                 "--run-for SECONDS so the game stops\n",
                 chosen);
    return command_line::kBadInput;
}

} // namespace

int main(int argc, char** argv) {
    GameSprites::Register();
    ItemSprites::Register();
    RewardSprites::Register();
    MapSprites::Register();
    LoadingSprites::Register();
    CLI::App app{"brawlmore: the game in a window"};
    Options o;
    app.add_option("--data-dir", o.dataDir, "folder of the saved progress");
    app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option("--script", o.script,
                   "play a brawlmore-sim script first (a fresh game unless --data-dir)");
    app.add_option("--screenshot", o.screenshot, "render --frames frames, write this PNG and exit");
    app.add_option(
           "--frames", o.frames,
           "frames to run before the screenshot; without --screenshot, frames to play before quitting")
        ->check(CLI::PositiveNumber);
    app.add_option("--width", o.width, "window width")->check(CLI::Range(180, 8192));
    app.add_option("--height", o.height, "window height")->check(CLI::Range(320, 8192));
    app.add_option("--samples", o.samples,
                   "multisampling (0 for none; default: 4 on a graphics card and for screenshots)")
        ->check(CLI::Range(0, 16));
    app.add_flag("--fullscreen", o.fullScreen, "start in full screen (F11 toggles)");
    app.add_flag("--no-audio", o.noAudio, "play silently");
    app.add_flag("--overlay", o.overlay, "start with the developer overlay shown (F1 toggles)");
    app.add_option("--editor", o.editorLevel, "start with the level editor (F2) open on level N")
        ->check(CLI::PositiveNumber);
    app.add_flag("--no-ads", o.noAds,
                 "hide the house banner and interstitials for this session (the save is untouched)");
    app.add_flag("--verbose", o.verbose, "let the sound, display and GL libraries print their messages");
    app.add_option("--run-for", o.runFor, "quit after this many seconds and report the frame rate")
        ->check(CLI::PositiveNumber);
    if (auto rc = command_line::Parse(app, argc, argv, "brawlmore")) return *rc;
    o.seedGiven = app.count("--seed") > 0;
    o.framesGiven = app.count("--frames") > 0;
    if (auto refusal = RefuseToStart(o)) {
        std::fprintf(stderr, "brawlmore: %s\n", refusal->c_str());
        return command_line::kBadInput;
    }
    // A missing or damaged pose file is reported and the units stand still; the game still runs.
    UnitPoses::Install();
    // Every engine of this run, the scripted ones included, gets the house adverts as configured.
    const bool noAds = o.noAds;
    engine::Services::SetInstaller([noAds](engine::Services& s) { AdsManager::ConfigureHouseAds(s, noAds); });

    // The clips are made on a worker while the window opens; the music starts once its clip is made.
    if (FrontEnd(o).audio) SoundRecipes::MakeInBackground(engine::ClipBank::Global());
    engine::GameWindow window(FrontEnd(o));
    std::string error;
    if (!window.Open(error)) {
        std::fprintf(stderr, "brawlmore: cannot open the window: %s\n", error.c_str());
        return 3;
    }
    if (const int rc = RefuseInvisible(o, window)) return rc;
    window.Overlay().visible = o.overlay;
    // Screenshots are reproducible: they play as brawlmore-sim does (fresh game, seed 1, test clock).
    if (!o.script.empty() || !o.screenshot.empty()) return PlayScript(o, window);
    return Play(o, window);
}
