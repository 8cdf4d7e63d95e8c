// Every input a fuzz target ever failed on (tests/fuzz_regressions/<target>/<case>) is replayed
// through the same entry function the fuzzer calls; so are the shipped files the fuzzers start from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "engine/assets/Assets.h"
#include "game/DataKey.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the bytes reach a target exactly as stored. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists the regular files directly inside a folder, without descending into subfolders. The
// extension is compared with its dot, as in ".json", and an empty one lets every extension
// through.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension = {}) {
    std::vector<fs::path> files;
    // With the error code, a folder that cannot be opened ends the loop at once and the result is
    // an empty list instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        // Hidden files are not cases, for example a .gitkeep that only holds an otherwise empty
        // folder in place.
        if (entry.path().filename().string().starts_with(".")) continue;
        if (!extension.empty() && entry.path().extension() != extension) continue;
        files.push_back(entry.path());
    }
    // Directory iteration has no defined order, and the comparison with ConfigFileNames below
    // depends on position.
    std::sort(files.begin(), files.end());
    return files;
}

// An unknown name throws, so a misspelt target fails its test instead of replaying nothing.
const fuzz::Target& TargetNamed(const std::string& name) {
    for (const auto& t : fuzz::Targets())
        if (name == t.name) return t;
    throw std::runtime_error("no fuzz target " + name);
}

// The target's name is also its folder's name. A run returns an empty string when the input holds
// the property and a message otherwise, so the comparison prints that message, and the loop still
// goes on to the remaining files.
void ReplayFolder(const std::string& target) {
    const fuzz::Target& t = TargetNamed(target);
    for (const fs::path& file : FilesIn(fs::path(BRAWLMORE_FUZZ_REGRESSIONS) / target)) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(t.run(ReadAll(file)), "") << file;
    }
}

} // namespace

TEST(FuzzRegression, LevelMap) {
    ReplayFolder("level_map");
}
TEST(FuzzRegression, ConfigFile) {
    ReplayFolder("config_file");
}
TEST(FuzzRegression, SaveValues) {
    ReplayFolder("save_values");
}
TEST(FuzzRegression, Script) {
    ReplayFolder("script");
}

TEST(FuzzRegression, RemoteConfig) {
    ReplayFolder("remote_config");
}
TEST(FuzzRegression, AnalyticsRows) {
    ReplayFolder("analytics_rows");
}
TEST(FuzzRegression, InventoryRewards) {
    ReplayFolder("inventory_rewards");
}

// ReplayFolder passes on a missing folder because FilesIn then returns nothing, so the folders are
// checked here. A new target also needs its own replay test above.
TEST(FuzzRegression, EveryTargetHasAFolder) {
    for (const auto& t : fuzz::Targets())
        EXPECT_TRUE(fs::is_directory(fs::path(BRAWLMORE_FUZZ_REGRESSIONS) / t.name)) << t.name;
}

// fuzz/run.sh seeds the configuration target with byte i + the i-th file of assets/config, sorted.
TEST(FuzzSeeds, ConfigFilesAreTheShippedOnesInOrder) {
    std::vector<std::string> shipped;
    for (const fs::path& file : FilesIn(engine::Assets::Root() / "config", ".json"))
        shipped.push_back("config/" + file.stem().string());
    // Order matters as much as content, since a file's position is the byte that selects it: a new
    // file in the middle shifts the number of those after it.
    EXPECT_EQ(fuzz::ConfigFileNames(), shipped);
}

TEST(FuzzSeeds, ShippedLevelMapsHoldTheProperty) {
    for (const fs::path& file : FilesIn(engine::Assets::Root() / "levels", ".json"))
        EXPECT_EQ(fuzz::LevelMap(ReadAll(file)), "") << file;
}

// One case a file: each plays every level, so the suite can spread them over its jobs.
class ShippedConfigFile : public ::testing::TestWithParam<size_t> {};

TEST_P(ShippedConfigFile, HoldsTheProperty) {
    const std::string& name = fuzz::ConfigFileNames()[GetParam()];
    // The parameter serves as both list index and selecting byte, so index 3 gives the byte 0x03
    // followed by the file's text. Index 0 still adds one byte, a NUL.
    std::string input(1, static_cast<char>(GetParam()));
    input += ReadAll(engine::Assets::Root() / (name + ".json"));
    EXPECT_EQ(fuzz::ConfigFile(input), "") << name;
}

INSTANTIATE_TEST_SUITE_P(FuzzSeeds, ShippedConfigFile, ::testing::Range<size_t>(0, fuzz::ConfigFileNames().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // gtest accepts only letters, digits and underscores here and needs
                             // unique names. The folder is cut off and other characters are
                             // replaced, so "config/a-b" becomes "a_b".
                             std::string name = fuzz::ConfigFileNames()[info.param];
                             name = name.substr(name.find('/') + 1);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(FuzzSeeds, AFirstStartSaveHoldsTheProperty) {
    EXPECT_EQ(fuzz::SaveValues(""), "");
}

TEST(FuzzSeeds, ScenariosHoldTheProperty) {
    for (const fs::path& file : FilesIn(BRAWLMORE_SCENARIOS, ".sim"))
        EXPECT_EQ(fuzz::Script(ReadAll(file)), "") << file;
}

// The hand-made seeds of the targets whose inputs the game does not ship.
TEST(FuzzSeeds, HandMadeSeedsHoldTheProperty) {
    for (const char* target : {"remote_config", "analytics_rows", "inventory_rewards"}) {
        const auto seeds = fuzz::SeedInputs(target);
        // Without this check, a target with no seeds would pass by running an empty loop.
        EXPECT_FALSE(seeds.empty()) << target;
        for (const auto& [name, bytes] : seeds)
            EXPECT_EQ(TargetNamed(target).run(bytes), "") << target << "/" << name;
    }
}

// The save records reach every row of the key table, numbered rows up to the last inventory slot.
TEST(FuzzSeeds, SaveRecordsReachEveryKeyOfTheTable) {
    const auto& table = DataKey::Table();
    for (size_t i = 0; i < table.size(); ++i) {
        for (int number : {0, 7, 127, 128, 557, 0x7fff}) {
            // A row without numbers has a single key, so one pass with 0 covers it.
            if (!table[i].numbered && number != 0) continue;
            const std::string key = fuzz::SaveRecordKey(fuzz::EncodeSaveRecord(i, number, 1, "\x01\0\0\0"));
            // Compares addresses, so the key must lead back to this very row of the table.
            EXPECT_EQ(DataKey::Find(key), &table[i]) << key;
            // The weaponMerge row is held only to the lookup above; other numbered rows must spell
            // their key as name plus number, such as the name followed by 127.
            if (table[i].numbered && table[i].key != "weaponMerge") {
                EXPECT_EQ(key, std::string(table[i].key) + std::to_string(number));
            }
        }
    }
}
