#pragma once
// The entry functions of the fuzz targets, shared by the libFuzzer drivers (fuzz/drivers, clang
// build in build/fuzz) and the regression replay in the normal test suite
// (tests/fuzz/FuzzRegressionTest.cpp over tests/fuzz_regressions/<target>/<case>).
//
// Each takes one input as the fuzzer gives it and returns what went wrong: empty when the property
// held. A crash, a sanitizer report or a hang is a failure too; the limits below keep one run short.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;                        // the folder name under tests/fuzz_regressions
    std::string (*run)(std::string_view in); // the property check; empty when it held
};

// A level map file (levels/N.json) as MapJson reads it. Property: a map that parses writes out as
// text that reads back equal, and that text is what the map writes again.
std::string LevelMap(std::string_view input);

// A configuration file, chosen by the first byte (modulo the number of files, ConfigFileNames order),
// the rest its text. Property: when `brawlmore-sim validate` finds no fault in an assets folder
// holding that file, the game reads the same value (no fallback to built-in values, read back equal
// after writing it out), the level and unit formulas hold for every level, and a start-up and battles
// on level 1 and on the last level run on it without a warning, an error or a sanitizer report.
std::string ConfigFile(std::string_view input);
const std::vector<std::string>& ConfigFileNames(); // "config/GameConfig", ...

// The save as the game restores it. The input is a list of save records (SaveRecords.h): a key of the
// DataKey table (numbered keys with a number), a type and a value of arbitrary bytes, written into a
// fresh save file. Property: after the game's start-up restore and a quit, the file reopens with
// the values the game had, and a second start-up and quit leave them as they were.
std::string SaveValues(std::string_view input);
// The record encoding of a store value, for seeds: key index and number, type, bytes.
std::string EncodeSaveRecord(size_t keyIndex, int number, int type, std::string_view bytes);
// The store key the first record of `record` writes (over every row of the DataKey table).
std::string SaveRecordKey(std::string_view record);

// remote-config.json in the data folder, the input its text. Property: the reader takes values exactly
// when an ordinary JSON reading finds an object of finite numbers, and the same ones, and names the
// file when it refuses one; a start-up fetches it and the adverts then hold its interstitial gap and
// start level (the defaults for what it lacks or cannot hold, nothing from a refused file, with a
// warning naming it), their cooldown within the new gap, and the save is kept.
std::string RemoteConfig(std::string_view input);

// analytics.db in the data folder, built from the input's rows (see AnalyticsFuzz.cpp), perhaps damaged.
// Property: the reader of `brawlmore-sim analytics` reads a sound file's events and parameters as they
// went in (each parameter on its event or reported as skipped) and names the file when it refuses one;
// a start-up then keeps a readable file's events and appends the new one, or sets a damaged file aside
// with a warning naming it and records in a fresh one; the save is kept either way.
std::string AnalyticsRows(std::string_view input);

// The inventory and reward keys of the save (see InventoryFuzz.cpp) under arbitrary values, then a
// player's taps on the inventory, loot boxes, wheel, shop and special reward. Property: after the
// start-up and every action each slot holds an item of the game and no balance or box count is below
// 0; at the end the save reopens with the values the game had, and a restart shows the same
// inventory, boxes, box price and balances.
inline constexpr int kMaxInventoryActions = 40;
std::string InventoryRewards(std::string_view input);

// A brawlmore-sim script run on a fresh game (an empty data folder). Limits keep a run short: at most
// kMaxScriptLines lines, frames and wait lines over kMaxFramesPerLine frames, restarts after the
// kMaxRestarts-th and lines after kMaxFramesPerScript frames in all are skipped. Property: the
// runner ends with an exit code (0, 1 or 2), no exception escapes and no sanitizer reports.
inline constexpr int kMaxScriptLines = 64;
inline constexpr int kMaxFramesPerLine = 600;
inline constexpr int kMaxFramesPerScript = 3000;
inline constexpr int kMaxRestarts = 2;
std::string Script(std::string_view input);

// Hand-made starting inputs (name, bytes) of remote_config, analytics_rows and inventory_rewards.
std::vector<std::pair<std::string, std::string>> SeedInputs(const std::string& target);

// Every target, in a fixed order.
const std::vector<Target>& Targets();

} // namespace fuzz
