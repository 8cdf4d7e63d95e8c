// brawlmore-sim: the game headless and deterministic, for tests, scripted play-throughs,
// balance runs and level authoring.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/CommitJournal.h"
#include "app/DataFolder.h"
#include "app/LevelTool.h"
#include "app/ScriptRunner.h"
#include "app/ServiceCommands.h"
#include "app/SoundQueries.h"
#include "app/Validate.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/sdk/Services.h"
#include "engine/testing/Harness.h"
#include "services/AdsManager.h"

namespace {

// Level 1 played headless as a quick look at the game: heroes placed, the battle fought, printed
// second by second. A fresh game in a temporary folder unless a data folder is given.
int Play(const std::string& dataDir, uint64_t seed, int heroes) {
    std::filesystem::path dir = dataDir;
    bool temporary = dir.empty();
    if (temporary) {
        // The process id keeps plays running at the same time apart. Clearing the folder first
        // drops what an earlier process with the same id may have left, so the game really starts
        // fresh.
        dir = std::filesystem::temp_directory_path() / ("brawlmore-play-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    ScriptRunner::Options options;
    options.dataDir = dir.string();
    options.seed = seed;
    ScriptRunner runner(options);
    runner.Start();
    // A query without an answer becomes JSON null, and get<int>() on null throws, so the typed
    // reads below need a started game that knows each of these names.
    auto get = [&](const char* q) {
        auto v = runner.Evaluate(q);
        return v ? *v : nlohmann::json();
    };
    // Both are read before the battle, because the result is told by comparing them with the
    // values afterwards.
    int level = get("store.level").get<int>();
    int goldBefore = get("store.gold").get<int>();
    std::printf("brawlmore %s, headless: level %d, %d heroes against %d enemies\n",
                engine::AppInfo::Version().c_str(), level, heroes, get("enemies").get<int>());
    // Setup goes through the same commands a script would use; 1 and 2 stand in as line numbers
    // and "play" as the script name. If either is refused, no battle is stepped.
    if (runner.RunLine("heroes " + std::to_string(heroes), 1, "play") != ScriptRunner::kOk ||
        runner.RunLine("fight", 2, "play") != ScriptRunner::kOk) {
        return ScriptRunner::kScriptError;
    }
    engine::Harness& h = runner.GetHarness();
    // Each round steps 60 frames, one simulated second, for at most 300 seconds. The running flag
    // is read after the step but tested after the print, so the second in which the battle ends
    // still gets its line.
    for (int second = 1; second <= 300; ++second) {
        h.StepFrames(60);
        bool running = get("game.gameStart").get<bool>();
        std::printf("%3ds  wave %d/%d  heroes %d  enemies %d  mana %3.0f  battle gold %d\n", second,
                    get("game.m_CurWave").get<int>(), get("game.m_WaveAmount").get<int>(),
                    get("referee.playersAlive").get<int>(), get("referee.enemiesAlive").get<int>(),
                    get("game.mana").get<double>(), get("game.goldWin").get<int>());
        if (!running) break;
    }
    int levelAfter = get("store.level").get<int>();
    int goldAfter = get("store.gold").get<int>();
    // A risen stored level is the sign of victory: going from 3 to 4 prints "won level 3", while
    // an unchanged level prints as lost.
    if (levelAfter > level) {
        std::printf("won level %d: gold %d -> %d; level %d is next\n", level, goldBefore, goldAfter,
                    levelAfter);
    } else {
        std::printf("lost level %d: gold %d -> %d; try more heroes (--heroes)\n", level, goldBefore,
                    goldAfter);
    }
    // Quitting comes before the removal, so the game does not shut down on a folder that is
    // already gone. A folder named by the user is left in place.
    h.Quit();
    if (temporary) std::filesystem::remove_all(dir);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brawlmore-sim: the game headless, for tests, scripted play-throughs and authoring"};
    // Exactly one subcommand must be given, so play and run are never both parsed below.
    app.require_subcommand(1);
    // Installed ahead of parsing, because parsing already runs the callbacks in which some
    // subcommands do their whole work.
    commit_journal::InstallFromEnvironment();

    // The options are bound to these variables by reference, so they must stay in scope until
    // parsing is over. Values set here are the defaults.
    std::string dataDir;
    uint64_t seed = 1;
    int heroes = 8;
    auto* play = app.add_subcommand("play", "play the current level headless and print the battle");
    play->add_option("--data-dir", dataDir, "folder of the saved progress (a fresh game when empty)");
    play->add_option("--seed", seed, "seed of the random source");
    // A count outside 1 to 30 is refused while parsing, before a game is started.
    play->add_option("--heroes", heroes, "heroes to place")->check(CLI::Range(1, 30));

    std::string script;
    ScriptRunner::Options runOptions;
    auto* run = app.add_subcommand(
        "run", "run a script (a file, or - for standard input); exit 0 when every expect holds");
    run->add_option("--data-dir", runOptions.dataDir,
                    "folder of the saved progress (a fresh game when empty)");
    run->add_option("--seed", runOptions.seed, "seed of the random source");
    run->add_flag("--echo", runOptions.echo, "print each command before it runs");
    run->add_option("SCRIPT", script, "the script")->required();

    // Its work is done in the callback during parsing, so it needs neither assets nor a data
    // folder.
    app.add_subcommand("version", "print the version")->callback([] {
        std::printf("brawlmore %s\n", engine::AppInfo::Version().c_str());
    });

    AddLevelCommands(app);
    AddAutoplayCommand(app);
    AddValidateCommand(app);
    AddAnalyticsCommand(app);
    AddSoundCommand(app);
    // Scripts play the house adverts as the game does: a rewarded video counts down its 5 s.
    engine::Services::SetInstaller([](engine::Services& s) { AdsManager::ConfigureHouseAds(s, false); });

    // A returned code ends the program at once; an empty result means carry on with the parsed
    // subcommand.
    if (auto rc = command_line::Parse(app, argc, argv, "brawlmore-sim")) return *rc;
    // The game is started only on assets and a data folder it can play; anything else is refused here.
    if (play->parsed() || run->parsed()) {
        // An empty problem text means the assets can be used.
        if (const std::string problem = engine::Assets::RootProblem(); !problem.empty()) {
            std::fprintf(stderr, "brawlmore-sim: %s\n", problem.c_str());
            return command_line::kBadInput;
        }
        // Each subcommand has its own folder variable. An empty one skips the preparation, since a
        // temporary folder is chosen later.
        const std::string& folder = play->parsed() ? dataDir : runOptions.dataDir;
        if (auto refusal = folder.empty() ? std::nullopt : data_folder::Prepare(folder)) {
            std::fprintf(stderr, "brawlmore-sim: %s\n", refusal->c_str());
            return command_line::kBadInput;
        }
    }
    if (play->parsed()) return Play(dataDir, seed, heroes);
    if (run->parsed()) {
        std::string text;
        // A script file is read whole before the temporary folder is made, so an unreadable one
        // leaves nothing behind. For "-" the text stays empty and the runner reads standard input
        // directly.
        if (script != "-") {
            std::string error;
            auto read = command_line::ReadFile(script, error);
            if (!read) {
                std::fprintf(stderr, "brawlmore-sim: %s\n", error.c_str());
                return ScriptRunner::kScriptError;
            }
            text = std::move(*read);
        }
        std::istringstream in(text);
        // A fresh game still keeps its save on disk, so that `restart` finds the progress again.
        std::filesystem::path temporary;
        if (runOptions.dataDir.empty()) {
            temporary =
                std::filesystem::temp_directory_path() / ("brawlmore-run-" + std::to_string(::getpid()));
            // Leftovers under the same process id are cleared before the folder is made anew, so
            // no old save is picked up.
            std::filesystem::remove_all(temporary);
            std::filesystem::create_directories(temporary);
            runOptions.dataDir = temporary.string();
        }
        int rc = 0;
        {
            // The inner scope destroys the runner, and the game it owns, before the folder is
            // deleted; only the exit code outlives it.
            ScriptRunner runner(runOptions);
            rc = script == "-" ? runner.Run(std::cin, "stdin") : runner.Run(in, script);
        }
        // The path is set only for a fresh game, so a folder given by the user is kept. The error
        // code stops a failed cleanup from throwing and replacing the script's own result.
        if (!temporary.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(temporary, ec);
        }
        return rc;
    }
    // Reached by the subcommands that finished their work in a callback.
    return 0;
}
