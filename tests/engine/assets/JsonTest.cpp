/*
 * Checks that plain structs can be written to JSON and read back through one Visit template each,
 * which lists the member names for both directions. The first test compares exact text and a full
 * round trip; the next ones cover missing members, wrong types and malformed text, where the
 * message must give the file and the place. The last test reads through Assets, so it sets the
 * shared root to a temporary folder and clears it at the end.
 */
#include "engine/assets/Json.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

// The values have a gap so that the test can tell the number from the position: Boss must be
// written as 2, not 1.
enum class Mode { Normal = 0, Boss = 2 };

struct UnitSpawn {
    int m_Type = 0;
    int m_Amount = 0;
    bool m_IsBoss = false;
    // The order of these calls is the order of members in the output, and the strings are the
    // names looked up when reading. A member left out here is neither written nor read.
    template <class V> void Visit(V& v) {
        v("m_Type", m_Type);
        v("m_Amount", m_Amount);
        v("m_IsBoss", m_IsBoss);
    }
    // Compares member by member, which lets the round trip be checked with a single comparison,
    // down through the nested waves.
    bool operator==(const UnitSpawn&) const = default;
};

struct Wave {
    std::vector<UnitSpawn> units;
    template <class V> void Visit(V& v) { v("units", units); }
    bool operator==(const Wave&) const = default;
};

// Members deliberately not in alphabetical order: the writer must keep this order.
struct MapJson {
    int m_lvGold = 0;
    Mode m_Mode = Mode::Normal;
    std::string m_Name;
    float m_Scale = 1.0f;
    double m_Ratio = 0.0;
    int64_t m_Big = 0;
    // Empty is written as null and null is read back as empty, so the member is present in the
    // text either way.
    std::optional<int> m_Bonus;
    // The fixed size matters on reading: more than three elements is an error, while fewer are
    // accepted when missing members are allowed.
    std::array<int, 3> m_Stars{};
    // Stored as an object with x, y and z, not as an array.
    glm::vec3 m_Pos{0.0f};
    std::vector<Wave> m_Waves;
    template <class V> void Visit(V& v) {
        v("m_lvGold", m_lvGold);
        v("m_Mode", m_Mode);
        v("m_Name", m_Name);
        v("m_Scale", m_Scale);
        v("m_Ratio", m_Ratio);
        v("m_Big", m_Big);
        v("m_Bonus", m_Bonus);
        v("m_Stars", m_Stars);
        v("m_Pos", m_Pos);
        v("m_Waves", m_Waves);
    }
    bool operator==(const MapJson&) const = default;
};

struct UnitLevelData {
    std::string name;
    int presLv = 0;
    int level = 0;
    int videoClaim = 0;
    template <class V> void Visit(V& v) {
        v("name", name);
        v("presLv", presLv);
        v("level", level);
        v("videoClaim", videoClaim);
    }
};

struct GameConfig {
    // The default is not 0, so a test can tell a default that was kept from a value that was
    // merely zeroed.
    int startGold = 7;
    std::vector<UnitLevelData> unitUpgrade;
    template <class V> void Visit(V& v) {
        v("startGold", startGold);
        v("unitUpgrade", unitUpgrade);
    }
};

// Each value strains one part of the writer: quotes that need escaping, a float and a double with
// no exact binary form, an integer too large for 32 bits, and a wave with no units.
MapJson SampleMap() {
    MapJson map;
    map.m_lvGold = 120;
    map.m_Mode = Mode::Boss;
    map.m_Name = "Dune \"3\"";
    map.m_Scale = 0.1f;
    map.m_Ratio = 1.0 / 3.0;
    map.m_Big = 638'000'000'000'000'000;
    map.m_Bonus = 5;
    map.m_Stars = {1, 2, 3};
    map.m_Pos = {1.5f, -2.0f, 0.25f};
    map.m_Waves = {Wave{{{1, 3, false}, {4, 1, true}}}, Wave{}};
    return map;
}

TEST(JsonTest, WritesMembersInDeclarationOrderAndReadsThemBack) {
    const MapJson map = SampleMap();
    const std::string text = DumpJson(map);
    // The float appears as 0.1, the short form that reads back to the same float; widened to a
    // double it would print as 0.10000000149011612. The enum is its number, and whole floats keep
    // their fraction, as in -2.0.
    EXPECT_EQ(text,
              R"({"m_lvGold":120,"m_Mode":2,"m_Name":"Dune \"3\"","m_Scale":0.1,)"
              R"("m_Ratio":0.3333333333333333,"m_Big":638000000000000000,"m_Bonus":5,"m_Stars":[1,2,3],)"
              R"("m_Pos":{"x":1.5,"y":-2.0,"z":0.25},"m_Waves":[{"units":[{"m_Type":1,"m_Amount":3,)"
              R"("m_IsBoss":false},{"m_Type":4,"m_Amount":1,"m_IsBoss":true}]},{"units":[]}]})");
    // Reading with missing members as errors also proves that the writer left none out.
    auto back = ParseJson<MapJson>(text, "levels/1.json", MissingMembers::Error);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), map);

    const std::string pretty = DumpJson(map, 2);
    // Only the first lines are compared, enough to show the indent of 2; reading the text back
    // checks the rest.
    EXPECT_EQ(pretty.rfind("{\n  \"m_lvGold\": 120,\n  \"m_Mode\": 2,", 0), 0u) << pretty;
    EXPECT_EQ(ParseJson<MapJson>(pretty, "levels/1.json").value(), map);

    MapJson empty;
    EXPECT_NE(DumpJson(empty).find(R"("m_Bonus":null)"), std::string::npos);
    // Works in strict mode because the empty bonus was written as null and not dropped.
    EXPECT_EQ(ParseJson<MapJson>(DumpJson(empty), "levels/1.json", MissingMembers::Error).value(), empty);
}

TEST(JsonTest, TopLevelArrayWithoutWhiteSpace) {
    std::vector<UnitLevelData> upgrades{{"Archer", 1, 2, 0}, {"Tank", 0, 5, 3}};
    EXPECT_EQ(DumpJson(upgrades), R"([{"name":"Archer","presLv":1,"level":2,"videoClaim":0},)"
                                  R"({"name":"Tank","presLv":0,"level":5,"videoClaim":3}])");
}

TEST(JsonTest, MissingMembersKeepDefaultsUnlessRequired) {
    const char* text = R"({"m_Amount":3,"m_Unknown":[1,2]})";
    auto kept = ParseJson<UnitSpawn>(text, "f.json");
    ASSERT_TRUE(kept.ok()) << kept.error();
    // Only the amount was in the text. The unknown member is skipped without an error, and the
    // other two keep their defaults.
    EXPECT_EQ(kept.value(), (UnitSpawn{0, 3, false}));

    auto config = ParseJson<GameConfig>(R"({"unitUpgrade":[{"name":"a"}]})", "f.json");
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(config.value().startGold, 7);
    EXPECT_EQ(config.value().unitUpgrade.at(0).videoClaim, 0);

    auto required =
        ParseJson<GameConfig>(R"({"startGold":1,"unitUpgrade":[{"name":"a","presLv":0,"level":1}]})",
                              "f.json", MissingMembers::Error);
    // Strict mode reaches into array elements too, and the path gives the index of the element
    // that lacks the member.
    EXPECT_EQ(required.error(), "f.json: member 'unitUpgrade[0].videoClaim': missing");

    // A short fixed array keeps its tail only when missing members are allowed.
    auto shortStars = ParseJson<MapJson>(R"({"m_Stars":[9]})", "f.json");
    ASSERT_TRUE(shortStars.ok());
    EXPECT_EQ(shortStars.value().m_Stars, (std::array<int, 3>{9, 0, 0}));
}

TEST(JsonTest, WrongTypesNameTheFileAndMemberPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The first case has two empty objects in front of the bad one; they are accepted with
    // defaults, so the error must name index 2. 3000000000 is a whole number but lies above
    // 2147483647, hence the range in its message. A fault in the top-level value has no member
    // path at all.
    const Case cases[] = {
        {R"({"unitUpgrade":[{},{},{"level":"3"}]})",
         "assets/config/GameConfig.json: member 'unitUpgrade[2].level': expected an integer, found a string"},
        {R"({"unitUpgrade":[{"level":3.5}]})",
         "assets/config/GameConfig.json: member 'unitUpgrade[0].level': expected an integer, found the "
         "number 3.5"},
        {R"({"startGold":3000000000})", "assets/config/GameConfig.json: member 'startGold': expected an "
                                        "integer from -2147483648 to 2147483647, "
                                        "found the number 3000000000"},
        {R"({"startGold":null})",
         "assets/config/GameConfig.json: member 'startGold': expected an integer, found null"},
        {R"({"unitUpgrade":[{"name":5}]})", "assets/config/GameConfig.json: member 'unitUpgrade[0].name': "
                                            "expected a string, found the number 5"},
        {R"({"unitUpgrade":{}})",
         "assets/config/GameConfig.json: member 'unitUpgrade': expected an array, found an object"},
        {R"([1])", "assets/config/GameConfig.json: expected an object, found an array"},
    };
    for (const Case& c : cases) {
        auto r = ParseJson<GameConfig>(c.text, "assets/config/GameConfig.json");
        EXPECT_EQ(r.error(), c.error) << c.text;
    }

    // These hold only the start of each message, so the check below looks for the text inside the
    // error instead of comparing the whole. 1e300 is a valid double but far beyond what a float
    // can hold.
    const Case mapCases[] = {
        {R"({"m_Waves":[{"units":[{"m_IsBoss":1}]}]})",
         "member 'm_Waves[0].units[0].m_IsBoss': expected a boolean"},
        {R"({"m_Scale":"big"})", "member 'm_Scale': expected a number, found a string"},
        {R"({"m_Scale":1e300})", "member 'm_Scale': expected a number within float range"},
        {R"({"m_Pos":{"x":1,"y":"2"}})", "member 'm_Pos.y': expected a number"},
        {R"({"m_Stars":[1,2,3,4]})", "member 'm_Stars': expected an array of 3 elements, found an array"},
        {R"({"m_Bonus":"5"})", "member 'm_Bonus': expected an integer, found a string"},
    };
    for (const Case& c : mapCases) {
        auto r = ParseJson<MapJson>(c.text, "levels/1.json");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error().find(std::string("levels/1.json: ") + c.error), std::string::npos) << r.error();
    }

    // Integral numbers written with a fraction are integers; a null optional is empty.
    auto integral = ParseJson<MapJson>(R"({"m_lvGold":3.0,"m_Big":-4e15,"m_Bonus":null})", "levels/1.json");
    ASSERT_TRUE(integral.ok()) << integral.error();
    EXPECT_EQ(integral.value().m_lvGold, 3);
    EXPECT_EQ(integral.value().m_Big, -4'000'000'000'000'000);
    EXPECT_FALSE(integral.value().m_Bonus.has_value());
}

TEST(JsonTest, MalformedTextNamesTheFileAndPosition) {
    // A member without a value, no text at all, extra text after a complete object, and an array
    // that is never closed.
    const char* texts[] = {R"({"m_lvGold": })", "", R"({"a":1} x)", "[1,2"};
    for (const char* text : texts) {
        auto r = ParseJson<MapJson>(text, "levels/7.json");
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error().rfind("levels/7.json: malformed JSON at byte ", 0), 0u) << r.error();
    }
    // Counting from 1, the closing brace is the 14th byte, which is where a value was expected.
    EXPECT_NE(ParseJsonText(R"({"m_lvGold": })", "levels/7.json").error().find("byte 14"), std::string::npos);
}

TEST(JsonTest, ContainsKeyOnlyForObjectsWithThatMember) {
    EXPECT_TRUE(JsonDataContainsKey(nlohmann::json::parse(R"({"videoClaim":0})"), "videoClaim"));
    EXPECT_FALSE(JsonDataContainsKey(nlohmann::json::parse(R"({"level":0})"), "videoClaim"));
    // The word occurs here as an array element, and below as a bare string, but neither is a
    // member name. A default-made value is null and contains nothing.
    EXPECT_FALSE(JsonDataContainsKey(nlohmann::json::parse(R"(["videoClaim"])"), "videoClaim"));
    EXPECT_FALSE(JsonDataContainsKey(nlohmann::json::parse(R"("videoClaim")"), "videoClaim"));
    EXPECT_FALSE(JsonDataContainsKey(nlohmann::json(), "videoClaim"));
}

TEST(JsonTest, LoadConfigReadsAnAssetAndNamesItsPath) {
    namespace fs = std::filesystem;
    testsupport::TempFolder folder("json");
    fs::path root = folder.Path();
    fs::create_directories(root / "config");
    std::ofstream(root / "config/GameConfig.json")
        << R"({"startGold":40,"unitUpgrade":[{"name":"a","level":2}]})";
    std::ofstream(root / "config/Broken.json") << R"({"startGold":"x"})";
    // The root is shared by the whole process, so it is cleared at the end to keep later tests
    // from looking in a deleted folder.
    Assets::SetRoot(root);

    auto config = LoadConfig<GameConfig>("config/GameConfig");
    ASSERT_TRUE(config.ok()) << config.error();
    EXPECT_EQ(config.value().startGold, 40);
    EXPECT_EQ(config.value().unitUpgrade.at(0).level, 2);

    // The message begins with the full path of the file that was read, not the short asset name
    // passed in.
    EXPECT_EQ(LoadConfig<GameConfig>("config/Broken").error(),
              (root / "config/Broken.json").string() +
                  ": member 'startGold': expected an integer, found a string");
    EXPECT_NE(LoadConfig<GameConfig>("config/Missing").error().find((root / "config/Missing.json").string()),
              std::string::npos);
    EXPECT_FALSE(LoadConfig<GameConfig>("../config/GameConfig").ok());

    Assets::SetRoot({});
}

} // namespace
} // namespace engine
