#pragma once
// The entry functions of the fuzz targets, shared by the libFuzzer drivers (fuzz/drivers, clang
// build in build/fuzz) and the regression replay in the normal test suite
// (tests/fuzz/FuzzRegressionTest.cpp over tests/fuzz_regressions/<target>/<case>).
//
// Each takes one input as the fuzzer gives it and returns what went wrong: empty when the property
// held. A crash, a sanitizer report or a hang is a failure too; the limits below keep one run short.
#include <string>
#include <string_view>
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

// The save as the game restores it. The input is a list of records (see SaveFuzz.cpp): a key of the
// DataKey table (numbered keys with a number), a type and a value of arbitrary bytes, written into a
// fresh save file. Property: after the game's start-up restore and a quit, the file reopens with
// the values the game had, and a second start-up and quit leave them as they were.
std::string SaveValues(std::string_view input);
// The record encoding of a store value, for seeds: key index and number, type, bytes.
std::string EncodeSaveRecord(size_t keyIndex, int number, int type, std::string_view bytes);

// A brawlmore-sim script run on a fresh game (an empty data folder). Limits keep a run short: at most
// kMaxScriptLines lines, frames and wait lines over kMaxFramesPerLine frames, restarts after the
// kMaxRestarts-th and lines after kMaxFramesPerScript frames in all are skipped. Property: the
// runner ends with an exit code (0, 1 or 2), no exception escapes and no sanitizer reports.
inline constexpr int kMaxScriptLines = 64;
inline constexpr int kMaxFramesPerLine = 600;
inline constexpr int kMaxFramesPerScript = 3000;
inline constexpr int kMaxRestarts = 2;
std::string Script(std::string_view input);

// Every target, in a fixed order.
const std::vector<Target>& Targets();

} // namespace fuzz
