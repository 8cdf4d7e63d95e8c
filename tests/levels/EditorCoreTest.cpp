// The level-authoring operations: the batch fix of levels 21-60, wave previews and their removal,
// the log lines, and the refusals that keep the packaged files and other folders untouched.
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "game/LevelConfig.h"
#include "levels/EditorCore.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelTestSupport.h"

using leveltest::ReadAll;
using leveltest::TempFolder;
using leveltest::WriteAll;

namespace {

// The text must match a whole Info line exactly. The log keeps growing until it is cleared, so a
// test that expects a line to be absent has to clear it after any earlier step that wrote it.
bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Lines()) {
        if (line.level == engine::LogLevel::Info && line.text == text) return true;
    }
    return false;
}

// Levels 1..last written into a folder, each distinct from its neighbours.
void WriteLevels(const std::filesystem::path& dir, int last) {
    // An ASSERT in a helper leaves the helper, not the test that called it. If a write fails, the
    // later levels are not written and the calling test goes on with a partly filled folder.
    for (int level = 1; level <= last; ++level)
        ASSERT_TRUE(LevelGenerator::Generate(level, LevelConfig::BuiltIn())
                        .WriteFile(dir / (std::to_string(level) + ".json"))
                        .ok());
}

class EditorCoreTest : public ::testing::Test {
protected:
    // The root is set before a test creates its editor, so an editor without a folder of its own
    // finds the shipped levels. Clearing the log keeps lines of earlier tests from satisfying
    // Logged.
    void SetUp() override {
        engine::Assets::SetRoot(leveltest::ShippedAssets());
        engine::Log::ClearLines();
    }
    // The hook is static and outlives the editor. The one installed in the last test holds a
    // reference to a local variable of that test, so it has to be removed before anything can call
    // it again.
    void TearDown() override {
        engine::Assets::SetRoot({});
        EditorCore::SetResetDataHook(nullptr);
    }

    // One wave of two entries, six enemies: a boss SUMO, then five BOYs.
    static EditorCore SixEnemyEditor() {
        // Each position's x equals its index, so an enemy's x tells where it was placed. There are
        // seven positions for six enemies, and position 4 is raised to 0.5 to show that the
        // preview puts enemies at height 0. The second wave has two enemies, which tells its
        // preview apart from the first.
        EditorCore e;
        e.enemyPositions = std::vector<glm::vec3>{{0, 0, 2},    {1, 0, 2}, {2, 0, 2}, {3, 0, 2},
                                                  {4, 0.5f, 2}, {5, 0, 2}, {6, 0, 2}};
        e.m_Waves = {Wave{{UnitSpawn(4, 1, 1), UnitSpawn(0, 5, 0)}}, Wave{{UnitSpawn(2, 2, 0)}}};
        return e;
    }

    // Reduces the preview to the x values in order, which with the positions above are the
    // original indices of the enemies still there.
    static std::vector<float> Xs(const EditorCore& e) {
        std::vector<float> xs;
        for (const auto& p : e.createdEnemies)
            xs.push_back(p.position.x);
        return xs;
    }
};

// Writing 62 levels puts untouched files on both sides of the range, with 20 and 61 right at its
// edges. Those are compared as whole texts, the rewritten ones member by member.
TEST_F(EditorCoreTest, FixMapRewritesExactlyLevels21To60) {
    TempFolder dir("fixmap");
    WriteLevels(dir.Path(), 62);
    std::map<int, std::string> before;
    for (int level = 1; level <= 62; ++level)
        before[level] = ReadAll(dir.Path() / (std::to_string(level) + ".json"));

    EditorCore e(dir.Path());
    ASSERT_TRUE(e.FixMap().ok());

    for (int level = 1; level <= 62; ++level) {
        const auto path = dir.Path() / (std::to_string(level) + ".json");
        if (level < 21 || level > 60) {
            EXPECT_EQ(ReadAll(path), before[level]) << "level " << level << " must not be touched";
            continue;
        }
        auto fixed = MapJson::ReadFile(path);
        ASSERT_TRUE(fixed.ok()) << fixed.error();
        // The untouched content is generated again instead of being kept, which relies on the
        // generator giving the same level for the same number and configuration.
        MapJson original = LevelGenerator::Generate(level, LevelConfig::BuiltIn());
        EXPECT_EQ(fixed.value().m_MapEnvi, 1) << level;
        EXPECT_EQ(fixed.value().m_MinLevel, 21) << level;
        EXPECT_EQ(fixed.value().m_MaxLevel, 60) << level;
        EXPECT_EQ(fixed.value().m_Waves, original.m_Waves) << level;
        EXPECT_EQ(fixed.value().m_Mode, original.m_Mode) << level;
        EXPECT_EQ(fixed.value().m_lvGold, original.m_lvGold) << level;
        EXPECT_TRUE(Logged("Load " + std::to_string(level) + " !!!"));
        EXPECT_TRUE(Logged("Save " + std::to_string(level) + " !!!"));
    }
}

// Level 44 lies in the middle of the range. Had each level been saved as soon as it was read, 21
// would already be changed when 44 fails, so the unchanged 21 shows that reading comes before the
// first save.
TEST_F(EditorCoreTest, FixMapWithABrokenLevelRewritesNothing) {
    TempFolder dir("fixmap-broken");
    WriteLevels(dir.Path(), 60);
    WriteAll(dir.Path() / "44.json", "{ not json");
    const std::string level21 = ReadAll(dir.Path() / "21.json");

    EditorCore e(dir.Path());
    auto fixed = e.FixMap();
    ASSERT_FALSE(fixed.ok());
    EXPECT_NE(fixed.error().find("44.json"), std::string::npos) << fixed.error();
    EXPECT_EQ(ReadAll(dir.Path() / "21.json"), level21);

    std::filesystem::remove(dir.Path() / "44.json");
    EXPECT_FALSE(e.FixMap().ok()) << "a missing level is refused the same way";
    EXPECT_EQ(ReadAll(dir.Path() / "21.json"), level21);
}

TEST_F(EditorCoreTest, PackagedLevelsAreReadButNeverWritten) {
    EditorCore packaged;
    ASSERT_TRUE(packaged.LoadJson("3").ok());
    EXPECT_EQ(packaged.m_Waves.size(), 1u);
    EXPECT_TRUE(Logged("Load 3 !!!"));
    const std::string shipped = ReadAll(leveltest::ShippedAssets() / "levels" / "3.json");
    // A changed field gives a wrongly accepted save something different to write, which the
    // comparison with the shipped text can then notice.
    packaged.m_lvGold = 1;
    EXPECT_FALSE(packaged.SaveToJson("3").ok());
    EXPECT_FALSE(packaged.SaveToJsonTest("3", 1, 60, 21).ok());
    EXPECT_FALSE(packaged.FixMap().ok());
    EXPECT_EQ(ReadAll(leveltest::ShippedAssets() / "levels" / "3.json"), shipped);
    EXPECT_FALSE(Logged("Save 3 !!!"));
}

// The editor works in a subfolder so that an escape would land in a place the test can look at:
// from sub, both "../5" and "5/../../6" lead to the parent folder. The other names stay inside but
// are not plain numbers, such as "07" with its leading zero.
TEST_F(EditorCoreTest, LevelNamesAreNumbersSoNothingLeavesTheFolder) {
    TempFolder dir("names");
    EditorCore e(dir.Path() / "sub");
    std::filesystem::create_directories(dir.Path() / "sub");
    for (const char* bad : {"", "../5", "5/../../6", "07", "-3", "1e2"}) {
        EXPECT_FALSE(e.SaveToJson(bad).ok()) << bad;
        EXPECT_FALSE(e.LoadJson(bad).ok()) << bad;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "sub"));
    // The parent must hold one entry, the subfolder itself. A second one would be a file written
    // outside the editor's folder.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);
}

TEST_F(EditorCoreTest, SaveToJsonTestTakesEnvironmentAndBoundsFromItsArguments) {
    TempFolder dir("savetest");
    EditorCore e(dir.Path());
    e.m_MapEnvi = 4;
    e.m_MinLevel = 41;
    e.m_MaxLevel = 50;
    e.m_lvGold = 7;
    e.m_Waves = {Wave{{UnitSpawn(1, 2, 0)}}};
    // The maximum comes before the minimum: environment 2, highest level 30, lowest level 21.
    // Level 45 lies outside these bounds and is still saved, so the name is not checked against
    // them.
    ASSERT_TRUE(e.SaveToJsonTest("45", 2, 30, 21).ok());
    auto map = MapJson::ReadFile(dir.Path() / "45.json");
    ASSERT_TRUE(map.ok());
    EXPECT_EQ(map.value().m_MapEnvi, 2);
    EXPECT_EQ(map.value().m_MaxLevel, 30);
    EXPECT_EQ(map.value().m_MinLevel, 21);
    EXPECT_EQ(map.value().m_lvGold, 7);
    EXPECT_EQ(e.m_MapEnvi, 4) << "the fields themselves are left as they were";
}

TEST_F(EditorCoreTest, LoadWavePlacesTheKthEnemyOnPositionK) {
    EditorCore e = SixEnemyEditor();
    e.LoadWave(1);
    ASSERT_EQ(e.createdEnemies.size(), 6u);
    EXPECT_EQ(e.createdEnemies[0], (PreviewEnemy{4, 1, {0, 0, 2}})) << "the boss entry comes first";
    for (size_t k = 1; k < 6; ++k) {
        EXPECT_EQ(e.createdEnemies[k].unitClass, 0);
        EXPECT_EQ(e.createdEnemies[k].isBoss, 0);
        EXPECT_FLOAT_EQ(e.createdEnemies[k].position.x, static_cast<float>(k));
    }
    EXPECT_FLOAT_EQ(e.createdEnemies[4].position.y, 0.0f) << "enemies stand on the floor";
    EXPECT_TRUE(Logged("Load wave!!!"));

    e.LoadWave(2);
    EXPECT_EQ(Xs(e), (std::vector<float>{0, 1})) << "a new preview replaces the old one";

    // The earlier previews have logged the same line, so the log is emptied before checking that
    // waves out of range log nothing. Waves count from 1 and there are two, which makes 0 and 3
    // the nearest numbers outside.
    engine::Log::ClearLines();
    for (int out : {0, 3, -1}) {
        e.LoadWave(out);
        EXPECT_EQ(e.createdEnemies.size(), 2u) << "wave " << out << " does nothing";
    }
    EXPECT_FALSE(Logged("Load wave!!!"));
}

TEST_F(EditorCoreTest, LoadWaveStopsAtTheLastPosition) {
    EditorCore e = SixEnemyEditor();
    e.enemyPositions = std::vector<glm::vec3>{{0, 0, 2}, {1, 0, 2}, {2, 0, 2}};
    e.LoadWave(1);
    EXPECT_EQ(Xs(e), (std::vector<float>{0, 1, 2}));
}

// No positions are assigned here, so the preview has to take them from the configuration. Two
// different places for the first two enemies show that it did not stack them on one point.
TEST_F(EditorCoreTest, LoadWaveUsesTheConfiguredEnemyPositions) {
    EditorCore e;
    ASSERT_TRUE(e.LoadJson("1").ok());
    e.LoadWave(1);
    ASSERT_EQ(e.createdEnemies.size(), 3u);
    EXPECT_NE(e.createdEnemies[0].position, e.createdEnemies[1].position);
}

struct RangeCase {
    int begin;
    int end;
    std::vector<float> left; // x of the enemies left, which is their original index
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "(" << c.begin << ", " << c.end << ")";
}

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RemoveRange : public EditorCoreTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RemoveRange, RemovesBothEndsInclusive) {
    EditorCore e = SixEnemyEditor();
    e.LoadWave(1);
    e.RemoveEnemiesAtRange(GetParam().begin, GetParam().end);
    EXPECT_EQ(Xs(e), GetParam().left);
}

// Ranges reaching past an end are cut to the enemies that exist: 4 to 10 removes 4 and 5, and -2
// to 1 removes 0 and 1. A reversed range such as 3 to 2, or one wholly past the end such as 6 to
// 9, removes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveRange,
                         ::testing::Values(RangeCase{2, 4, {0, 1, 5}}, RangeCase{0, 0, {1, 2, 3, 4, 5}},
                                           RangeCase{5, 5, {0, 1, 2, 3, 4}}, RangeCase{0, 5, {}},
                                           RangeCase{4, 10, {0, 1, 2, 3}}, RangeCase{-2, 1, {2, 3, 4, 5}},
                                           RangeCase{3, 2, {0, 1, 2, 3, 4, 5}},
                                           RangeCase{6, 9, {0, 1, 2, 3, 4, 5}}));

// Removing index 1 leaves five enemies, so 6 and -1 are both out of range and must change nothing.
TEST_F(EditorCoreTest, RemoveEnemyAndRemoveAll) {
    EditorCore e = SixEnemyEditor();
    e.LoadWave(1);
    e.RemoveEnemy(1);
    e.RemoveEnemy(6);
    e.RemoveEnemy(-1);
    EXPECT_EQ(Xs(e), (std::vector<float>{0, 2, 3, 4, 5}));
    e.RemoveAllEnemies();
    EXPECT_TRUE(e.createdEnemies.empty());
}

// The first call needs an empty log and no hook, which SetUp and the TearDown of earlier tests
// provide. The counter then shows that one call runs the hook once.
TEST_F(EditorCoreTest, ResetDataCallsTheInstalledHook) {
    EditorCore e;
    e.ResetData();
    EXPECT_FALSE(engine::Log::Lines().empty()) << "without a hook it says there is nothing wired";
    int resets = 0;
    EditorCore::SetResetDataHook([&] { ++resets; });
    e.ResetData();
    EXPECT_EQ(resets, 1);
}

} // namespace
