/*
 * Builds the `level` command group for the command-line parser and carries out its subcommands.
 * AddLevelCommands binds their options to one shared LevelOptions, except for reset, which has its
 * own folder string. The parser's callbacks then call the matching Run function, which typically
 * makes an EditorCore, loads a level, applies the operation and prints the result. Failures end in
 * Refuse, which reports on standard error and throws exit code 1. Two commands differ: generate
 * writes files without an editor, and reset launches the game to wipe its saved progress.
 */
#include "app/LevelTool.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "scenes/GameScenes.h"
#include "levels/EditorCore.h"
#include "levels/LevelGenerator.h"
#include "levels/MAPENVI.h"

namespace {

namespace fs = std::filesystem;

// One struct serves several subcommands, each filling only the fields it has options for. The
// optionals tell "not given" apart from a given 0.
struct LevelOptions {
    std::string levels;
    int level = 0;
    int wave = 0;
    std::vector<int> ranges;
    bool json = false;
    bool fromStdin = false;
    std::optional<int> map;
    std::optional<int> maxLevel;
    std::optional<int> minLevel;
    int from = 1;
    int to = LevelGenerator::kShippedLevels;
};

// Throws instead of calling exit, so local objects are destroyed on the way out and CLI11 can turn
// the exception into the exit code. Being noreturn, it lets callers go on to use a value right
// after the failure check.
[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "brawlmore-sim level: %s\n", message.c_str());
    throw CLI::RuntimeError(1);
}

void Check(const engine::Result<void>& done) {
    if (!done) Refuse(done.error());
}

// The log lines of the operations ("Load 12 !!!") are part of what the tool shows.
EditorCore Editor(const LevelOptions& o) {
    engine::Log::SetEcho(true);
    // Without --levels the default constructor chooses the folder.
    return o.levels.empty() ? EditorCore() : EditorCore(fs::path(o.levels));
}

std::string EnviName(int envi) {
    // The number is checked before the cast, so one that is no MAPENVI value prints as a question
    // mark with the number behind it.
    std::string_view name = IsMapEnvi(envi) ? ToString(static_cast<MAPENVI>(envi)) : std::string_view("?");
    return std::string(name) + " (" + std::to_string(envi) + ")";
}

std::string PositionText(const glm::vec3& p) {
    return "(" + engine::GeneralText(p.x) + ", " + engine::GeneralText(p.y) + ", " +
           engine::GeneralText(p.z) + ")";
}

void PrintHeader(int level, const EditorCore& e) {
    const size_t waves = e.m_Waves.size();
    std::printf("level %d: %s, %zu %s, environment %s, area %d-%d, gold %d\n", level,
                e.m_Mode == 1 ? "boss level" : "normal level", waves, waves == 1 ? "wave" : "waves",
                EnviName(e.m_MapEnvi).c_str(), e.m_MinLevel, e.m_MaxLevel, e.m_lvGold);
}

void PrintWaves(const EditorCore& e) {
    for (size_t w = 0; w < e.m_Waves.size(); ++w) {
        const Wave& wave = e.m_Waves[w];
        std::string entries;
        for (const auto& u : wave.units) {
            // The separator goes in front of every entry but the first, giving text like "A x2, B
            // x1 (boss)".
            if (!entries.empty()) entries += ", ";
            std::string_view name = UnitSpawn::ClassName(u.m_Type);
            entries += std::string(name) + " x" + std::to_string(u.m_Amount) + (u.IsBoss() ? " (boss)" : "");
        }
        std::printf("wave %zu: %d %s: %s\n", w + 1, wave.EnemyCount(),
                    wave.EnemyCount() == 1 ? "enemy" : "enemies", entries.c_str());
    }
}

// Prints each enemy's index in createdEnemies, counted from 0, while waves are printed from 1.
void PrintPreview(const EditorCore& e) {
    for (size_t i = 0; i < e.createdEnemies.size(); ++i) {
        const PreviewEnemy& p = e.createdEnemies[i];
        std::printf("%zu: %s%s at %s\n", i, std::string(UnitSpawn::ClassName(p.unitClass)).c_str(),
                    p.isBoss == 1 ? " (boss)" : "", PositionText(p.position).c_str());
    }
}

void LoadLevel(EditorCore& e, int level) {
    Check(e.LoadJson(std::to_string(level)));
}

// The level is loaded first because its wave count is known only then; the parser has checked no
// more than that W is positive. Refusing here keeps LoadWave from getting a wave the level lacks.
void LoadWaveOf(EditorCore& e, const LevelOptions& o) {
    LoadLevel(e, o.level);
    if (o.wave < 1 || o.wave > static_cast<int>(e.m_Waves.size()))
        Refuse("level " + std::to_string(o.level) + " has " + std::to_string(e.m_Waves.size()) +
               " waves, not " + std::to_string(o.wave));
    e.LoadWave(o.wave);
}

void RunLoad(const LevelOptions& o) {
    EditorCore e = Editor(o);
    LoadLevel(e, o.level);
    if (o.json) {
        // fputs prints the text as it is: it adds no newline, and a percent sign in the map has no
        // meaning to it.
        std::fputs(e.ToMap().ToText().c_str(), stdout);
        return;
    }
    PrintHeader(o.level, e);
}

void RunSave(const LevelOptions& o) {
    // Counts which options are present, not their values, so "--map 0 --max 20 --min 1" gives 3.
    // One or two of them are refused before anything is read or written.
    const int given = (o.map ? 1 : 0) + (o.maxLevel ? 1 : 0) + (o.minLevel ? 1 : 0);
    if (given != 0 && given != 3) Refuse("--map, --max and --min go together");
    EditorCore e = Editor(o);
    const std::string level = std::to_string(o.level);
    if (o.fromStdin) {
        // The parentheses around the first iterator are needed: without them C++ reads this line
        // as a function declaration.
        std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        auto map = MapJson::Parse(text, "stdin");
        // Input that does not parse ends the command here, before the save below, so the level's
        // file is left as it was.
        if (!map) Refuse(map.error());
        e.SetFromMap(map.value());
    } else {
        LoadLevel(e, o.level);
    }
    if (given == 3) {
        // Takes the last level before the first one; both are ints, so swapping them would still
        // compile.
        Check(e.SaveToJsonTest(level, *o.map, *o.maxLevel, *o.minLevel));
    } else {
        Check(e.SaveToJson(level));
    }
    std::printf("%s\n", e.FileNameOf(level).c_str());
}

// Takes no level or range from the options: the levels, the environment and the area all come from
// EditorCore constants.
void RunFixMap(const LevelOptions& o) {
    EditorCore e = Editor(o);
    Check(e.FixMap());
    std::printf("levels %d-%d now show environment %d in the area %d-%d\n", EditorCore::kFixFirstLevel,
                EditorCore::kFixLastLevel, EditorCore::kFixMap, EditorCore::kFixFirstLevel,
                EditorCore::kFixLastLevel);
}

void RunWaves(const LevelOptions& o) {
    EditorCore e = Editor(o);
    LoadLevel(e, o.level);
    PrintHeader(o.level, e);
    PrintWaves(e);
}

void RunLoadWave(const LevelOptions& o) {
    EditorCore e = Editor(o);
    LoadWaveOf(e, o);
    PrintPreview(e);
}

void RunRemove(const LevelOptions& o) {
    // The parser asks for at least two numbers but lets an odd count through, so pairing is
    // checked here, before loading.
    if (o.ranges.size() % 2 != 0) Refuse("ranges are pairs BEGIN END");
    EditorCore e = Editor(o);
    LoadWaveOf(e, o);
    // Later pairs index the list as already shortened. With five enemies, "0 1 0 0" first removes
    // 0 and 1, then the one that moved to the front (originally 2), leaving the original 3 and 4.
    // No save follows, so the level's file keeps its enemies.
    for (size_t i = 0; i + 1 < o.ranges.size(); i += 2)
        e.RemoveEnemiesAtRange(o.ranges[i], o.ranges[i + 1]);
    PrintPreview(e);
}

// Starts the game on the data folder, as the authoring tool would, and wipes its progress.
void RunReset(const std::string& dataDir) {
    // The option is required, yet an empty string can still be passed; it would put save.db in the
    // current directory.
    if (dataDir.empty()) Refuse("level reset needs --data-dir: the folder of the progress to wipe");
    if (auto refusal = data_folder::Prepare(dataDir)) Refuse(*refusal);
    engine::EngineConfig cfg;
    cfg.storePath = fs::path(dataDir) / "save.db";
    cfg.startScene = GameScenes::kGameScene;
    // The scenes are registered before Launch, since the configuration names the start scene.
    GameScenes::Register();
    engine::Harness h(cfg);
    h.Launch();
    // A read-only save, or one that would not open, cannot be wiped: say so rather than "reset".
    if (!h.Store().IsPersistent())
        Refuse("the saved progress in " + cfg.storePath.string() + " cannot be written");
    // Set before ResetData is called below, and after Launch, so that the wipe works on the
    // running game's data.
    EditorCore::SetResetDataHook([] { DataManager::Instance()->ResetAllData(); });
    engine::Log::SetEcho(true);
    EditorCore().ResetData();
    // Must come before Kill: with no save at quit time, this flush is what puts the wiped state
    // into the store.
    h.Store().Flush(true);
    h.Kill(); // no quit-time save: the wiped progress stays wiped
    std::printf("the saved progress in %s was reset\n", cfg.storePath.c_str());
}

void RunGenerate(const LevelOptions& o) {
    // The parser has already refused numbers below 1, so this mainly catches a reversed range,
    // including a --from past kShippedLevels with --to left at its default.
    if (o.from < 1 || o.to < o.from) Refuse("--from and --to give a range of levels from 1");
    const LevelConfig& gold = ConfigAssets::Level();
    for (int level = o.from; level <= o.to; ++level) {
        fs::path path = fs::path(o.levels) / (std::to_string(level) + ".json");
        // Files are written one at a time and the first failure ends the command, so the levels
        // before it stay written.
        Check(LevelGenerator::Generate(level, gold).WriteFile(path));
    }
    std::printf("wrote levels %d-%d to %s\n", o.from, o.to, o.levels.c_str());
}

void AddReadFolder(CLI::App* sub, LevelOptions& o) {
    sub->add_option("--levels", o.levels, "levels folder to read (default: the packaged assets/levels)")
        ->check(CLI::ExistingDirectory);
}

// Unlike AddReadFolder, this makes the folder mandatory, so a writing command never falls back to
// EditorCore's default folder.
void AddWriteFolder(CLI::App* sub, LevelOptions& o) {
    sub->add_option(
           "--levels", o.levels,
           "levels folder to read and write (required: the packaged levels are never rewritten by accident)")
        ->required()
        ->check(CLI::ExistingDirectory);
}

CLI::Option* AddLevel(CLI::App* sub, LevelOptions& o) {
    return sub->add_option("N", o.level, "level number")->required()->check(CLI::PositiveNumber);
}

CLI::Option* AddWave(CLI::App* sub, LevelOptions& o) {
    return sub->add_option("W", o.wave, "wave number, counted from 1")
        ->required()
        ->check(CLI::PositiveNumber);
}

} // namespace

void AddLevelCommands(CLI::App& app) {
    // The parser keeps references to these fields and fills them after this function has returned.
    // Each callback captures the shared pointer by value, which keeps the struct alive until then.
    auto o = std::make_shared<LevelOptions>();
    auto* level = app.add_subcommand("level", "level-authoring operations on the level map files");
    // Exactly one subcommand per run, so the options that subcommands share are filled by just one
    // of them.
    level->require_subcommand(1);

    auto* load = level->add_subcommand("load", "load level N and print its header (or its text with --json)");
    AddLevel(load, *o);
    AddReadFolder(load, *o);
    load->add_flag("--json", o->json, "print the map as the file holds it");
    load->callback([o] { RunLoad(*o); });

    auto* save = level->add_subcommand(
        "save",
        "write level N into --levels: by default load it from there and write it back in the standard form "
        "(members in order, indented); with --stdin write the map read from standard input instead; with "
        "--map, --max and --min the environment and the area bounds are replaced");
    AddLevel(save, *o);
    AddWriteFolder(save, *o);
    save->add_flag("--stdin", o->fromStdin, "take the map from standard input");
    save->add_option("--map", o->map, "environment to write (a MAPENVI value)");
    save->add_option("--max", o->maxLevel, "last level of the area to write");
    save->add_option("--min", o->minLevel, "first level of the area to write");
    save->callback([o] { RunSave(*o); });

    // The numbers in this help text are written out by hand, while RunFixMap prints the EditorCore
    // constants; a change to those has to be repeated here.
    auto* fix = level->add_subcommand(
        "fix-map",
        "rewrite levels 21-60 of --levels to environment 1 and the area 21-60, keeping waves, mode and gold");
    AddWriteFolder(fix, *o);
    fix->callback([o] { RunFixMap(*o); });

    auto* waves = level->add_subcommand("waves", "list the waves of level N");
    AddLevel(waves, *o);
    AddReadFolder(waves, *o);
    waves->callback([o] { RunWaves(*o); });

    auto* loadWave = level->add_subcommand(
        "load-wave", "list where wave W of level N places its enemies (the k-th enemy on enemy position k)");
    AddLevel(loadWave, *o);
    AddWave(loadWave, *o);
    AddReadFolder(loadWave, *o);
    loadWave->callback([o] { RunLoadWave(*o); });

    auto* remove = level->add_subcommand(
        "remove",
        "place wave W of level N, remove the preview enemies BEGIN to END (inclusive; more pairs may follow, "
        "each applied to the list left by the one before) and list what remains");
    AddLevel(remove, *o);
    AddWave(remove, *o);
    // At least two values, with no upper limit.
    remove->add_option("RANGES", o->ranges, "BEGIN END pairs of indices, inclusive")
        ->required()
        ->expected(2, -1);
    AddReadFolder(remove, *o);
    remove->callback([o] { RunRemove(*o); });

    auto* reset = level->add_subcommand("reset", "reset the saved progress of a data folder");
    auto dataDir = std::make_shared<std::string>();
    reset->add_option("--data-dir", *dataDir, "folder of the saved progress")->required();
    reset->callback([dataDir] { RunReset(*dataDir); });

    auto* generate = level->add_subcommand(
        "generate",
        "write the generated level set into --levels (levels 1-60 by default; gold from LevelConfig)");
    AddWriteFolder(generate, *o);
    generate->add_option("--from", o->from, "first level")->check(CLI::PositiveNumber);
    generate->add_option("--to", o->to, "last level")->check(CLI::PositiveNumber);
    generate->callback([o] { RunGenerate(*o); });
}
