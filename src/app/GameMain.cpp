// brawlmore: the game in a window. With --script it first plays a brawlmore-sim script (then goes on
// in the window); with --screenshot it renders a number of frames, writes a PNG and exits.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/GameSprites.h"
#include "app/ItemSprites.h"
#include "app/LevelEditorPanel.h"
#include "app/LoadingSprites.h"
#include "app/MapSprites.h"
#include "app/RewardSprites.h"
#include "app/ScriptRunner.h"
#include "battle/UnitPoses.h"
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
    explicit FrameCounter(double limit) : limit_(limit) {}
    // False once the time is up.
    bool Count(double dt) {
        total_ += dt;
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
    std::filesystem::path dir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    cfg.storePath = dir / "save.db";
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
    FrameCounter counter(o.runFor);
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

    std::string text;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "brawlmore: cannot read the script %s\n", o.script.c_str());
            return ScriptRunner::kScriptError;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }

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
        FrameCounter counter(o.runFor);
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
    app.add_option("--frames", o.frames, "frames to run before the screenshot")->check(CLI::PositiveNumber);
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
    CLI11_PARSE(app, argc, argv);
    o.seedGiven = app.count("--seed") > 0;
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
    window.Overlay().visible = o.overlay;
    // Screenshots are reproducible: they play as brawlmore-sim does (fresh game, seed 1, test clock).
    if (!o.script.empty() || !o.screenshot.empty()) return PlayScript(o, window);
    return Play(o, window);
}
