// The configuration files: what ships equals the built-in values, each is read once per process and keeps
// run-time changes, and a missing, malformed or unusable file falls back to the built-in values with a
// message naming the file and the member.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "SaveTestWorld.h"
#include "engine/assets/Json.h"
#include "game/DataKey.h"

using namespace gametest;

namespace {

// Loads the configuration assets from the shipped folder or from a private copy that a test
// damages, then compares what was loaded with the built-in values. A test that edits files first
// switches to the copy, which also unloads the assets, and changes the file before the asset is
// next used, because a loaded asset is not read again. Comparisons go through JSON text for whole
// assets, and through the list of problems for the messages. A table of damaged files drives one
// shared fallback test.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line reads it. An existing file is replaced completely.
void Spit(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Each asset as loaded against its built-in values, as JSON text so a mismatch shows the member.
std::vector<std::pair<std::string, std::string>> LoadedAndBuiltIn() {
    return {
        {engine::DumpJson(ConfigAssets::Game()), engine::DumpJson(GameConfig::BuiltIn())},
        {engine::DumpJson(ConfigAssets::Units()), engine::DumpJson(UnitConfig::BuiltIn())},
        {engine::DumpJson(ConfigAssets::UnitGeneral()), engine::DumpJson(UnitGeneralInfor::BuiltIn())},
        {engine::DumpJson(ConfigAssets::Level()), engine::DumpJson(LevelConfig::BuiltIn())},
        {engine::DumpJson(ConfigAssets::CamPositions()),
         engine::DumpJson(ConfigAssets::BuiltInCamPositions())},
        {engine::DumpJson(ConfigAssets::Weapons()), engine::DumpJson(WeaponUnits::BuiltIn())},
    };
}

// Adds a writable copy of the configuration to the save test world. Tests that do not call
// UseCopiedAssets read the shipped files.
class ConfigFiles : public SaveTestWorld {
protected:
    // A private assets folder holding copies of the shipped configuration.
    void UseCopiedAssets() {
        // The shipped folder is looked up before the root is changed, so the copy has the right
        // source.
        fs::path shipped = engine::Assets::FindRoot() / "config";
        fs::create_directories(assets_.Path() / "config");
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::copy_file(entry.path(), assets_.Path() / "config" / entry.path().filename());
        // The root must change before the unload takes effect at the next use: assets loaded
        // earlier came from the shipped folder and would otherwise stay in force.
        engine::Assets::SetRoot(assets_.Path());
        ConfigAssets::Unload();
    }
    fs::path File(const std::string& name) const { return assets_.Path() / "config" / (name + ".json"); }
    // Edits one member of a copied file through its DOM.
    void EditMember(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& edit) {
        // The ordered DOM keeps members in file order, so the rewritten file differs in the edited
        // member and in layout alone. Parsing throws if the copy is no longer valid JSON, so this
        // cannot follow a malformed write.
        auto dom = nlohmann::ordered_json::parse(Slurp(File(name)));
        edit(dom);
        Spit(File(name), dom.dump(2));
    }

    TempFolder assets_;
};

TEST_F(ConfigFiles, ShippedFilesHoldTheBuiltInValues) {
    // Loads the assets up front so that Problems covers them all before it is inspected.
    ConfigAssets::LoadAll();
    EXPECT_TRUE(ConfigAssets::Problems().empty()) << Joined(ConfigAssets::Problems());
    for (const auto& [loaded, builtIn] : LoadedAndBuiltIn())
        EXPECT_EQ(loaded, builtIn);
}

// An empty string means the check passed. Fallback relies on this: values that replace a bad file
// must satisfy the rules that rejected it.
TEST_F(ConfigFiles, BuiltInValuesPassTheirOwnChecks) {
    EXPECT_EQ(GameConfig::BuiltIn().Validate(), "");
    EXPECT_EQ(UnitConfig::BuiltIn().Validate(), "");
    EXPECT_EQ(UnitGeneralInfor::BuiltIn().Validate(), "");
    EXPECT_EQ(LevelConfig::BuiltIn().Validate(), "");
    EXPECT_EQ(ConfigAssets::ValidateCamPositions(ConfigAssets::BuiltInCamPositions()), "");
    EXPECT_EQ(WeaponUnits::Validate(WeaponUnits::BuiltIn()), "");
}

TEST_F(ConfigFiles, AnEditedFileIsWhatTheGameUses) {
    UseCopiedAssets();
    // The file is edited after the unload and before the first use, so the next line is what reads
    // it.
    EditMember("LevelConfig", [](auto& j) { j["lvGoldBase"] = 999; });
    EXPECT_EQ(ConfigAssets::Level().lvGoldBase, 999);
    EXPECT_TRUE(ConfigAssets::Problems().empty()) << Joined(ConfigAssets::Problems());
}

TEST_F(ConfigFiles, ReadOncePerProcessAndRunTimeChangesLastUntilItEnds) {
    UseCopiedAssets();
    // Taken before the game starts and kept to the end, to show that the asset object stays at one
    // address through the start, the relaunch and the reload.
    LevelConfig* level = &ConfigAssets::Level();
    Start();
    level->SetEnemyLevel(45);
    Data().unitData->unitLvData[6].presLv = 3;
    // A file changed on disk is not read again within the process.
    EditMember("LevelConfig", [](auto& j) { j["lvEnemyGap"] = 2; });

    // The file now says 2, yet the gap is still 4 after the relaunch, so a relaunch alone does not
    // go back to disk.
    H().Relaunch(); // a scene load in the same process
    H().StepFrame();
    EXPECT_EQ(ConfigManager::Instance()->levelConfig->lvEnemyGap, 4);
    EXPECT_EQ(Data().unitData->unitLvData[6].presLv, 3) << "the save was written with it on quit";

    // Unloading does not clear the object. The next call to Level refills it in place, so the gap
    // goes from 4 to 2 and the old pointer sees the new value.
    ConfigAssets::Unload(); // a new process
    EXPECT_EQ(level->lvEnemyGap, 4) << "the old values stay until the asset is used again";
    EXPECT_EQ(ConfigAssets::Level().lvEnemyGap, 2);
    EXPECT_EQ(level, &ConfigAssets::Level()) << "references taken before stay valid";
}

// One row of the damage table. The damage function gets the path of the copied file and may
// delete, overwrite or edit it; the strings in said are matched as substrings, so a row need not
// spell out the whole message.
struct BadFile {
    const char* name;
    std::string asset; // file name without .json
    std::function<void(const fs::path&)> damage;
    std::vector<std::string> said; // each part appears in the one message
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.name;
}

// Turns a DOM edit into a damage function for the table. The result stays valid JSON, so such rows
// get past the parser and exercise the type and value checks. The edit is captured by copy because
// the returned function runs long after this call.
auto Member(std::function<void(nlohmann::ordered_json&)> edit) {
    return [edit](const fs::path& file) {
        auto dom = nlohmann::ordered_json::parse(Slurp(file));
        edit(dom);
        Spit(file, dom.dump(2));
    };
}

// Each row must cause exactly one problem, since the test asserts a single message. Rows range
// from unreadable files through wrong types to values out of range. Paths in messages count from
// 0: erasing element 11 of the twelve weapons leaves 11 and is reported for the list as a whole,
// while a bad z in the fourth position is named unitPos[3].z.
std::vector<BadFile> BadFiles() {
    return {
        {"missing file",
         "GameConfig",
         [](const fs::path& f) { fs::remove(f); },
         {"config/GameConfig.json", "cannot open", "using the built-in GameConfig"}},
        {"malformed JSON",
         "LevelConfig",
         [](const fs::path& f) { Spit(f, R"({ "lvGoldBase": 150, )"); },
         {"config/LevelConfig.json", "malformed JSON", "using the built-in LevelConfig"}},
        {"a text where an int belongs",
         "LevelConfig",
         Member([](auto& j) { j["lvGoldGap"] = "two"; }),
         {"config/LevelConfig.json", "member 'lvGoldGap'", "expected an integer, found a string"}},
        {"a member left out",
         "LevelConfig",
         Member([](auto& j) { j.erase("killEnemyGoldFactor"); }),
         {"config/LevelConfig.json", "member 'killEnemyGoldFactor'", "missing"}},
        {"a zero divisor",
         "LevelConfig",
         Member([](auto& j) { j["lvEnemyGap"] = 0; }),
         {"config/LevelConfig.json", "member 'lvEnemyGap': must be at least 1, found 0"}},
        {"a nested member of the wrong type",
         "UnitGeneralInfor",
         Member([](auto& j) { j["unitPos"][3]["z"] = "back"; }),
         {"config/UnitGeneralInfor.json", "member 'unitPos[3].z'", "expected a number"}},
        {"too many base prices",
         "UnitGeneralInfor",
         Member([](auto& j) { j["unitBasePrice"].push_back(1.0); }),
         {"config/UnitGeneralInfor.json", "member 'unitBasePrice'", "an array of 30 elements"}},
        {"a class record short",
         "UnitConfig",
         Member([](auto& j) { j["unitLvData"].erase(7); }),
         {"config/UnitConfig.json", "member 'unitLvData'", "found 7"}},
        {"a zero enemy factor",
         "GameConfig",
         Member([](auto& j) { j["m_EnemyStrenghtFactor"][2]["m_HpFactor"] = 0; }),
         {"config/GameConfig.json", "member 'm_EnemyStrenghtFactor[2].m_HpFactor': must be above 0"}},
        {"no camera poses",
         "CamPosByMap",
         [](const fs::path& f) { Spit(f, "[]"); },
         {"config/CamPosByMap.json", "member '[0]'", "using the built-in camera poses"}},
        {"a weapon list short of an item",
         "WeaponUnit",
         Member([](auto& j) { j.erase(11); }),
         {"config/WeaponUnit.json", "member '[]': needs 12 items, found 11", "using the built-in weapons"}},
        {"a bomb template that is not a bomb",
         "WeaponUnit",
         Member([](auto& j) { j[1]["templates"][4]["weaponType"] = 2; }),
         {"config/WeaponUnit.json", "member '[1].templates[4].weaponType': item 1 must be 1, found 2"}},
        {"a hero cast that carries nobody",
         "WeaponUnit",
         Member([](auto& j) { j[6]["templates"][0]["numberCharacter"] = -1; }),
         {"config/WeaponUnit.json", "member '[6].templates[0].numberCharacter': must be 1 to 6, found -1"}},
        {"a hero dearer than the mana pool",
         "WeaponUnit",
         Member([](auto& j) { j[11]["manaCast"] = 70; }),
         {"config/WeaponUnit.json", "member '[11].manaCast': must be 0 to 60, found 70"}},
        {"a top-level array where an object belongs",
         "UnitConfig",
         [](const fs::path& f) { Spit(f, "[]"); },
         {"config/UnitConfig.json", "expected an object, found an array"}},
    };
}

// Combines the fixture with the table row, so the file helpers and GetParam are available in the
// same test.
class BrokenConfig : public ConfigFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BrokenConfig, FallsBackToBuiltInValuesNamingFileAndMember) {
    const BadFile& c = GetParam();
    UseCopiedAssets();
    // Damage comes after the copy and before LoadAll; the shipped file itself is not touched.
    c.damage(File(c.asset));
    // Empties the log so that the comparison with Warnings below sees messages from this load
    // alone.
    engine::Log::ClearLines();

    ConfigAssets::LoadAll();
    // An assertion that stops the test, because the next line indexes the first problem and would
    // run past an empty list.
    ASSERT_EQ(ConfigAssets::Problems().size(), 1u) << Joined(ConfigAssets::Problems());
    const std::string& message = ConfigAssets::Problems()[0];
    for (const std::string& part : c.said)
        EXPECT_TRUE(Contains(message, part)) << "missing: " << part << "\nin: " << message;
    EXPECT_EQ(Warnings(), ConfigAssets::Problems()) << "the message is logged as a warning";
    // Compares all six assets, not just the damaged one. This shows that the bad file fell back as
    // a whole, with no half-loaded members left, and that its neighbours loaded normally.
    for (const auto& [loaded, builtIn] : LoadedAndBuiltIn())
        EXPECT_EQ(loaded, builtIn);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a member left out"
// becomes "a_member_left_out". The cast is needed because isalnum is undefined for negative char
// values. Two rows whose names differ in punctuation alone would collide.
INSTANTIATE_TEST_SUITE_P(Files, BrokenConfig, ::testing::ValuesIn(BadFiles()), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST_F(ConfigFiles, TheGameStartsOnBuiltInValuesWhenAFileIsGone) {
    UseCopiedAssets();
    // Both files go before Start, while nothing has been loaded from the copy yet. Two missing
    // files give two problems, so one failure does not stop the other from being reported.
    fs::remove(File("GameConfig"));
    fs::remove(File("UnitConfig"));
    Start();
    ASSERT_TRUE(H().Running());
    EXPECT_EQ(Data().GetGold(), 300);
    EXPECT_EQ(Store().GetText(DataKey::unitUpgrade),
              DataManager::UnitUpgradeText(UnitConfig::BuiltIn().unitLvData));
    EXPECT_EQ(ConfigAssets::Problems().size(), 2u);
}

TEST(CharacterVideoClaimAsset, OneClaimAmountPerHeroClass) {
    auto dom = engine::LoadJsonAsset("UnitDatas/CharacterVideoClaim");
    // The checks that follow rely on one another: there must be a document before its type is
    // read, and an array before its size means a class count.
    ASSERT_TRUE(dom) << dom.error();
    ASSERT_TRUE(dom.value().is_array());
    ASSERT_EQ(dom.value().size(), 8u);
    for (const auto& e : dom.value()) {
        // Must stop the test on failure, because the element is const and indexing a const JSON
        // object with an absent key is undefined.
        ASSERT_TRUE(engine::JsonDataContainsKey(e, "Claim Amount")) << e.dump();
        EXPECT_GT(e["Claim Amount"].get<int>(), 0) << e.dump();
    }
}

} // namespace
