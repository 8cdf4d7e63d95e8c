// brawlmore-sim: the game headless and deterministic, for tests, scripted play-throughs,
// balance runs and level authoring.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/LevelTool.h"
#include "app/ScriptRunner.h"
#include "app/Validate.h"

#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/testing/Harness.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brawlmore";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/brawlmore";
    return std::filesystem::current_path() / "brawlmore-data";
}

int Play(const std::string& dataDir, uint64_t seed, double seconds) {
    engine::EngineConfig cfg;
    cfg.rngSeed = seed;
    cfg.storePath = (dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir)) / "save.db";
    engine::Harness h(cfg);
    h.Launch();
    std::printf("brawlmore %s (headless)\n", engine::AppInfo::Version().c_str());
    std::printf("The battle field is not built yet: the engine starts, runs %.0f seconds of frames and quits.\n",
                seconds);
    h.AdvanceGameTime(seconds);
    std::printf("ran %llu frames, %llu physics steps; progress is kept in %s\n",
                static_cast<unsigned long long>(h.FrameCount()),
                static_cast<unsigned long long>(h.PhysicsStepCount()), cfg.storePath.c_str());
    h.Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brawlmore-sim: the game headless, for tests, scripted play-throughs and authoring"};
    app.require_subcommand(1);

    std::string dataDir;
    uint64_t seed = 1;
    double seconds = 3;
    auto* play = app.add_subcommand("play", "play headless and print what happens");
    play->add_option("--data-dir", dataDir, "folder of the saved progress");
    play->add_option("--seed", seed, "seed of the random source");
    play->add_option("--seconds", seconds, "game seconds to run")->check(CLI::PositiveNumber);

    std::string script;
    ScriptRunner::Options runOptions;
    auto* run = app.add_subcommand("run", "run a script (a file, or - for standard input); exit 0 when every expect holds");
    run->add_option("--data-dir", runOptions.dataDir, "folder of the saved progress (a fresh game when empty)");
    run->add_option("--seed", runOptions.seed, "seed of the random source");
    run->add_flag("--echo", runOptions.echo, "print each command before it runs");
    run->add_option("SCRIPT", script, "the script")->required();

    app.add_subcommand("version", "print the version")->callback([] {
        std::printf("brawlmore %s\n", engine::AppInfo::Version().c_str());
    });

    AddLevelCommands(app);
    AddValidateCommand(app);

    CLI11_PARSE(app, argc, argv);
    if (play->parsed()) return Play(dataDir, seed, seconds);
    if (run->parsed()) {
        ScriptRunner runner(runOptions);
        if (script == "-") return runner.Run(std::cin, "stdin");
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "brawlmore-sim: cannot read the script %s\n", script.c_str());
            return ScriptRunner::kScriptError;
        }
        return runner.Run(in, script);
    }
    return 0;
}
