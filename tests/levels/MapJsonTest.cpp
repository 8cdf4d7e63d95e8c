// The level map text: round trip through the authoring tool, the written form, lenient reading of
// missing and unknown members, and refusal of files the game could not play.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <deque>

#include "engine/assets/Assets.h"
#include "levels/EditorCore.h"
#include "levels/LevelTestSupport.h"
#include "levels/MapJson.h"

using leveltest::ReadAll;
using leveltest::TempFolder;
using leveltest::WriteAll;

namespace {

// Points the asset root at the shipped folder, which MapJson::Load reads from. The root is global
// state, so it is handed back after each test and does not carry over into the next one.
class MapJsonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Assets::SetRoot(leveltest::ShippedAssets()); }
    void TearDown() override { engine::Assets::SetRoot({}); }
};

// Every member is set to a value other than 0, so one that was dropped on the way would come back
// as 0 and show up. The waves have 2, 3 and 1 entries, which also reveals entries that end up in
// the wrong wave.
TEST_F(MapJsonTest, SaveToJsonThenLoadJsonGivesTheSameMap) {
    TempFolder dir("roundtrip");
    EditorCore author(dir.Path());
    author.m_lvGold = 425;
    author.m_Mode = 1;
    author.m_MapEnvi = 3;
    author.m_MinLevel = 31;
    author.m_MaxLevel = 40;
    author.m_Waves = {Wave{{UnitSpawn(0, 3, 0), UnitSpawn(1, 2, 0)}},
                      Wave{{UnitSpawn(7, 1, 1), UnitSpawn(4, 5, 0), UnitSpawn(6, 2, 2)}},
                      Wave{{UnitSpawn(3, 4, 0)}}};
    // The name becomes the file 34.json in the author's folder. The reader is a second object on
    // the same folder, so the file is the only thing passed between them.
    ASSERT_TRUE(author.SaveToJson("34").ok());

    EditorCore reader(dir.Path());
    reader.m_Waves = {Wave{{UnitSpawn(5, 9, 0)}}}; // loading replaces, never appends to, what was there
    ASSERT_TRUE(reader.LoadJson("34").ok());
    EXPECT_EQ(reader.m_lvGold, 425);
    EXPECT_EQ(reader.m_Mode, 1);
    EXPECT_EQ(reader.m_MapEnvi, 3);
    EXPECT_EQ(reader.m_MinLevel, 31);
    EXPECT_EQ(reader.m_MaxLevel, 40);
    EXPECT_EQ(reader.m_Waves, author.m_Waves);
    EXPECT_EQ(reader.m_Waves[1].units[2].m_IsBoss, 2) << "a boss flag other than 1 is kept as written";

    // The author never sets a wave count. The 3 in the file has to come from the length of its
    // wave list.
    auto file = MapJson::ReadFile(dir.Path() / "34.json");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.value().m_WaveAmount, 3) << "the wave count is written from the waves";
}

// Fixes the exact text: the order of members, four spaces per level and a line break at the end.
// Any change to the writer that would alter existing level files shows up here.
TEST_F(MapJsonTest, WrittenFormListsMembersInOrderIndented) {
    TempFolder dir("form");
    EditorCore author(dir.Path());
    author.m_lvGold = 150;
    author.m_MaxLevel = 10;
    author.m_MinLevel = 1;
    author.m_Waves = {Wave{{UnitSpawn(0, 3, 0)}}};
    ASSERT_TRUE(author.SaveToJson("1").ok());
    // The mode and the environment were not set, yet they are written as 0; members are not left
    // out for being zero.
    EXPECT_EQ(ReadAll(dir.Path() / "1.json"), R"({
    "m_lvGold": 150,
    "m_Mode": 0,
    "m_MapEnvi": 0,
    "m_WaveAmount": 1,
    "m_MaxLevel": 10,
    "m_MinLevel": 1,
    "m_Waves": [
        {
            "units": [
                {
                    "m_Type": 0,
                    "m_Amount": 3,
                    "m_IsBoss": 0
                }
            ]
        }
    ]
}
)");

    // The second save goes to the same name, so the file must then hold two waves, neither
    // appended text nor the old single wave.
    author.m_Waves.push_back(Wave{{UnitSpawn(1, 1, 1)}});
    ASSERT_TRUE(author.SaveToJson("1").ok());
    auto replaced = MapJson::ReadFile(dir.Path() / "1.json");
    ASSERT_TRUE(replaced.ok());
    EXPECT_EQ(replaced.value().m_WaveAmount, 2) << "saving replaces the file";
    // Counts the entries of the folder; a default-constructed iterator marks the end. Anything
    // other than 1 means that saving left something beside the map.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1)
        << "no temporary file is left beside it";
}

// Files with fewer or more members than the struct still load, but a member that is present must
// have the right type, as the refusal cases show.
TEST_F(MapJsonTest, MissingMembersReadAsZeroAndUnknownOnesAreIgnored) {
    auto map = MapJson::Parse(R"({"m_Mode": 1, "m_WaveAmount": 1, "m_Editor": {"zoom": 2},
                                  "m_Waves": [{"units": [{"m_Type": 2, "note": "x"}, {"m_Amount": 4}]}]})",
                              "levels/9.json");
    ASSERT_TRUE(map.ok()) << map.error();
    const MapJson& m = map.value();
    EXPECT_EQ(m.m_lvGold, 0);
    EXPECT_EQ(m.m_MapEnvi, 0);
    EXPECT_EQ(m.m_MaxLevel, 0);
    EXPECT_EQ(m.m_MinLevel, 0);
    EXPECT_EQ(m.m_Mode, 1);
    ASSERT_EQ(m.m_Waves.size(), 1u);
    // The values of UnitSpawn are type, amount and boss flag. The first entry gives only the type,
    // hence (2, 0, 0), and the second only the amount, hence (0, 4, 0).
    EXPECT_EQ(m.m_Waves[0].units[0], UnitSpawn(2, 0, 0));
    EXPECT_EQ(m.m_Waves[0].units[1], UnitSpawn(0, 4, 0));

    // Even an object without a single member reads, and it equals a default map. Such a map has no
    // waves, so accepting the text does not mean the level can be played.
    auto empty = MapJson::Parse("{}", "levels/9.json");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value(), MapJson{});
}

// Load turns the number into levels/<number>.json under the asset root.
TEST_F(MapJsonTest, PackagedLevelIsTheAssetNamedByItsNumber) {
    auto first = MapJson::Load(1);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_EQ(first.value().m_Waves.size(), 1u);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(first.value().m_Waves[0].units, (std::vector<UnitSpawn>{UnitSpawn(0, 3, 0)}));

    // No such file is shipped. The caller gets an error naming the path it looked for, not an
    // empty map.
    auto absent = MapJson::Load(100000);
    ASSERT_FALSE(absent.ok());
    EXPECT_NE(absent.error().find("levels/100000.json"), std::string::npos) << absent.error();
}

// A map of `waves` waves of one BOY each, with the header members given.
const char* WavesOfOne(int waves, const std::string& header) {
    // The returned pointers are used much later, when the tests run, so the texts must outlive
    // this call. A deque leaves its existing elements in place when one is added; a vector could
    // move them and leave earlier pointers dangling.
    static std::deque<std::string> texts;
    // The comma is added only when there is a header, so an empty one still gives valid JSON.
    std::string t = "{" + header + (header.empty() ? "" : ", ") + "\"m_Waves\": [";
    for (int w = 0; w < waves; ++w)
        t += std::string(w ? ", " : "") + R"({"units": [{"m_Type": 0, "m_Amount": 1}]})";
    texts.push_back(t + "]}");
    return texts.back().c_str();
}

// One text that must be refused and the member to blame. The struct holds bare pointers, so the
// texts are string literals or come from WavesOfOne, which keeps them alive.
struct Malformed {
    const char* what;
    const char* text;
    const char* member; // empty: the file as a whole
};

// Shows the description of the case in failure output instead of the addresses of its pointers.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.what;
}

class MapJsonRefusal : public ::testing::TestWithParam<Malformed> {};

// Parse is given a name along with the text and uses it just for its messages, so no file is
// needed here.
TEST_P(MapJsonRefusal, NamesTheFileAndTheMember) {
    const Malformed& c = GetParam();
    auto map = MapJson::Parse(c.text, "levels/7.json");
    ASSERT_FALSE(map.ok()) << c.what;
    const std::string& error = map.error();
    // Matches only at position 0: the name of the file has to open the message.
    EXPECT_EQ(error.rfind("levels/7.json: ", 0), 0u) << error;
    // Looks at the first character, so an empty member name selects the check for text that could
    // not be parsed at all.
    if (*c.member) {
        // The quotes are part of the search, so the path must match in full: 'm_Waves' is not
        // satisfied by a message about 'm_Waves[0]'.
        EXPECT_NE(error.find(std::string("member '") + c.member + "'"), std::string::npos) << error;
    } else {
        EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;
    }
}

// Several faults sit in the second wave or the second entry, so a path that reported index 0 every
// time would fail. The count cases go just past a limit or far beyond it: 11 waves against 10, 50
// + 41 = 91 enemies against 90, level 1001 against 1000. A sum over several entries is blamed on
// the wave, a single bad value on its own member.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapJsonRefusal,
    ::testing::Values(
        Malformed{"not JSON", "level seven", ""}, Malformed{"cut short", R"({"m_Waves": [{"units": [)", ""},
        Malformed{"empty text", "", ""},
        Malformed{"header of the wrong type", R"({"m_Mode": "boss"})", "m_Mode"},
        Malformed{"waves not a list", R"({"m_Waves": {"units": []}})", "m_Waves"},
        Malformed{"wave not an object", R"({"m_Waves": [3]})", "m_Waves[0]"},
        Malformed{"amount as text", R"({"m_Waves": [{"units": []}, {"units": [{"m_Amount": "2"}]}]})",
                  "m_Waves[1].units[0].m_Amount"},
        Malformed{"fractional amount", R"({"m_Waves": [{"units": [{"m_Amount": 1.5}]}]})",
                  "m_Waves[0].units[0].m_Amount"},
        Malformed{"negative amount",
                  R"({"m_Waves": [{"units": [{"m_Amount": 1}]}, {"units": [{"m_Amount": -3}]}]})",
                  "m_Waves[1].units[0].m_Amount"},
        Malformed{"class above the last", R"({"m_Waves": [{"units": [{"m_Type": 1}, {"m_Type": 8}]}]})",
                  "m_Waves[0].units[1].m_Type"},
        Malformed{"negative class", R"({"m_Waves": [{"units": [{"m_Type": -1}]}]})",
                  "m_Waves[0].units[0].m_Type"},
        // Counts beyond their limits (Wave.h, MapJson.h, LevelSet.h).
        Malformed{"more waves than a level may hold", WavesOfOne(11, R"("m_WaveAmount": 11)"), "m_Waves"},
        Malformed{"wave count beyond the limit", WavesOfOne(2, R"("m_WaveAmount": 2147483647)"),
                  "m_WaveAmount"},
        Malformed{"negative wave count", WavesOfOne(1, R"("m_WaveAmount": -1)"), "m_WaveAmount"},
        Malformed{"a second wave of 100000 enemies",
                  R"({"m_Waves": [{"units": [{"m_Amount": 3}]}, {"units": [{"m_Amount": 100000}]}]})",
                  "m_Waves[1]"},
        Malformed{"a wave beyond what the crowd can field",
                  R"({"m_Waves": [{"units": [{"m_Amount": 50}, {"m_Type": 2, "m_Amount": 41}]}]})",
                  "m_Waves[0]"},
        Malformed{"amounts whose sum overflows",
                  R"({"m_Waves": [{"units": [{"m_Amount": 2147483647}, {"m_Amount": 2}]}]})", "m_Waves[0]"},
        Malformed{"area end beyond the last level", WavesOfOne(1, R"("m_MaxLevel": 2147483647)"),
                  "m_MaxLevel"},
        Malformed{"area start beyond the last level", WavesOfOne(1, R"("m_MinLevel": 1001)"), "m_MinLevel"},
        Malformed{"negative area start", WavesOfOne(1, R"("m_MinLevel": -5)"), "m_MinLevel"}),
    [](const ::testing::TestParamInfo<Malformed>& info) {
        // Turns the description into a valid test name: each character that is neither a letter
        // nor a digit becomes an underscore. The descriptions must stay distinct after that.
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The largest map within every limit reads.
TEST_F(MapJsonTest, CountsAtTheirLimitsAreAccepted) {
    // Ten waves of 45 + 45 = 90 enemies each, and an area that ends at level 1000. Each count sits
    // exactly on its limit, so a comparison that is off by one refuses this map.
    std::string waves;
    for (int w = 0; w < 10; ++w)
        waves +=
            std::string(w ? ", " : "") + R"({"units": [{"m_Amount": 45}, {"m_Type": 7, "m_Amount": 45}]})";
    auto map = MapJson::Parse(R"({"m_WaveAmount": 10, "m_MinLevel": 991, "m_MaxLevel": 1000, "m_Waves": [)" +
                                  waves + "]}",
                              "levels/995.json");
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map.value().m_Waves[9].EnemyCount(), 90);
    // The limit of 90 applies to each wave; the 10 x 90 = 900 enemies of the whole map are fine.
    EXPECT_EQ(map.value().EnemyCount(), 900);
}

// Counting a wave built in code never overflows: it stops at the largest int.
TEST(WaveCount, SaturatesInsteadOfOverflowing) {
    // INT_MAX + 2 stops at INT_MAX. The entry of -7 must not lower that again, so it also shows
    // that negative amounts count as nothing.
    Wave w{{UnitSpawn(0, INT_MAX, 0), UnitSpawn(1, 2, 0), UnitSpawn(2, -7, 0)}};
    EXPECT_EQ(w.EnemyCount(), INT_MAX);
    MapJson m;
    // Each wave is already at the largest int, so adding up the waves has to stop there as well.
    m.m_Waves = {w, w};
    EXPECT_EQ(m.EnemyCount(), INT_MAX);
    // The -2 is skipped, not subtracted: 3 + 4 = 7, where a plain sum would give 5.
    EXPECT_EQ((Wave{{UnitSpawn(0, 3, 0), UnitSpawn(1, -2, 0), UnitSpawn(2, 4, 0)}}.EnemyCount()), 7);
}

// A failed load still clears the editor: the author sees an empty map with an error, not the
// previous level under the new name.
TEST_F(MapJsonTest, BrokenFileIsRefusedByTheEditorWithoutCrashing) {
    TempFolder dir("broken");
    WriteAll(dir.Path() / "7.json", R"({"m_Waves": [{"units": [{"m_Type": 12, "m_Amount": 1}]}]})");
    EditorCore e(dir.Path());
    // The waves and the preview enemy are filled in first, so that finding both lists empty
    // afterwards proves the load cleared them.
    e.m_Waves = {Wave{{UnitSpawn(0, 1, 0)}}};
    e.createdEnemies.push_back(PreviewEnemy{});
    auto loaded = e.LoadJson("7");
    ASSERT_FALSE(loaded.ok());
    // The error starts the path at the file name because this editor works on its own folder and
    // not on the levels folder of the assets.
    EXPECT_NE(loaded.error().find("7.json: member 'm_Waves[0].units[0].m_Type'"), std::string::npos)
        << loaded.error();
    EXPECT_TRUE(e.m_Waves.empty());
    EXPECT_TRUE(e.createdEnemies.empty());
}

} // namespace
