// The small editing operations under the window's level editor: wave and entry edits within their
// limits, the check of an edit held in memory (it must judge exactly as the check of the written file),
// and the edited map standing in for a level's file while it is played.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "levels/EditorCore.h"
#include "levels/LevelTestSupport.h"
#include "levels/LevelValidator.h"
#include "levels/MapJson.h"

namespace fs = std::filesystem;
using leveltest::TempFolder;

namespace {

// Starting state for the edits: wave 1 holds two entries and wave 2 holds one. The editing calls
// count waves from 1 but entries from 0, so wave 2 in a call is m_Waves[1] here.
EditorCore TwoWaves() {
    EditorCore e;
    e.m_Waves = {Wave{{UnitSpawn(0, 2, 0), UnitSpawn(4, 1, 1)}}, Wave{{UnitSpawn(2, 3, 0)}}};
    return e;
}

TEST(LevelEditOps, EntriesAreAddedAfterTheOthersAndRemovedByIndex) {
    EditorCore e = TwoWaves();
    EXPECT_TRUE(e.AddSpawn(2, UnitSpawn(7, 4, 1)));
    EXPECT_EQ(e.m_Waves[1].units, (std::vector<UnitSpawn>{UnitSpawn(2, 3, 0), UnitSpawn(7, 4, 1)}));
    EXPECT_TRUE(e.RemoveSpawn(1, 0));
    EXPECT_EQ(e.m_Waves[0].units, (std::vector<UnitSpawn>{UnitSpawn(4, 1, 1)}));

    // Waves and entries that do not exist change nothing.
    const EditorCore before = e;
    // By now wave 1 holds one entry and wave 2 holds two, so {1, 1} and {2, 2} point just past the
    // last entry, while waves 0, 3 and -1 do not exist.
    struct {
        int wave, entry;
    } const missing[] = {{0, 0}, {3, 0}, {-1, 0}, {1, 1}, {1, -1}, {2, 2}};
    for (const auto& m : missing) {
        EXPECT_FALSE(e.RemoveSpawn(m.wave, m.entry)) << m.wave << "/" << m.entry;
        // AddSpawn takes no entry index, so only the rows with a bad wave apply to it. On the rows
        // for waves 1 and 2 it would succeed and change the map compared below.
        if (m.entry == 0) {
            EXPECT_FALSE(e.AddSpawn(m.wave, UnitSpawn(1, 1, 0))) << m.wave;
        }
    }
    // Comparing the whole map catches a call that returns false but has already changed something.
    EXPECT_EQ(e.ToMap(), before.ToMap());
}

TEST(LevelEditOps, WavesStayBetweenOneAndTheLimit) {
    EditorCore e = TwoWaves();
    // n counts the waves already held, starting from the two of TwoWaves, so the loop adds
    // kMaxWaves - 2 and ends exactly at the limit.
    for (int n = 2; n < MapJson::kMaxWaves; ++n)
        ASSERT_TRUE(e.AddWave());
    EXPECT_EQ(e.m_Waves.size(), static_cast<size_t>(MapJson::kMaxWaves));
    EXPECT_TRUE(e.m_Waves.back().units.empty());
    EXPECT_FALSE(e.AddWave());
    EXPECT_EQ(e.ToMap().m_WaveAmount, MapJson::kMaxWaves);

    // Wave numbers run from 1 to the size, so 0 and kMaxWaves + 1 are the nearest numbers outside
    // on either side.
    EXPECT_FALSE(e.RemoveWave(0));
    EXPECT_FALSE(e.RemoveWave(MapJson::kMaxWaves + 1));
    // The first wave goes; what was the second comes first.
    EXPECT_TRUE(e.RemoveWave(1));
    EXPECT_EQ(e.m_Waves[0].units, (std::vector<UnitSpawn>{UnitSpawn(2, 3, 0)}));
    // The size is also the number of the last wave, so each pass removes from the end until one
    // wave is left, which RemoveWave then refuses to take.
    while (e.m_Waves.size() > 1)
        ASSERT_TRUE(e.RemoveWave(static_cast<int>(e.m_Waves.size())));
    EXPECT_FALSE(e.RemoveWave(1));
    EXPECT_EQ(e.ToMap().m_WaveAmount, 1);
}

// Each test gets its own copy of the shipped assets, plus level 12 as read from it, which serves
// as the base of the edits and as the content to restore.
class EditCheck : public ::testing::Test {
protected:
    void SetUp() override {
        leveltest::CopyShippedAssets(dir.Path());
        auto map = MapJson::ReadFile(dir.Path() / "levels/12.json");
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // level12.
        ASSERT_TRUE(map.ok()) << map.error();
        level12 = map.value();
    }
    // The check of the edit in memory and the check of the same edit written into the folder.
    void ExpectSameAsWritten(const MapJson& edited) {
        // This check has to come before the write: the folder still holds the unedited level, so
        // the edit can only be judged through the map passed in.
        LevelValidator::Report inMemory = LevelValidator::Check(dir.Path(), 12, edited);
        ASSERT_TRUE(edited.WriteFile(dir.Path() / "levels/12.json").ok());
        LevelValidator::Report written = LevelValidator::Check(dir.Path());
        EXPECT_EQ(inMemory.faults, written.faults);
        EXPECT_EQ(inMemory.levelFiles, written.levelFiles);
        // Puts the unedited level back, so the next edit is compared against the same folder and
        // not on top of this one.
        ASSERT_TRUE(level12.WriteFile(dir.Path() / "levels/12.json").ok());
    }
    TempFolder dir{"edit-check"};
    MapJson level12;
};

TEST_F(EditCheck, AnEditIsJudgedAsItsWrittenFileWouldBe) {
    MapJson emptyWave = level12;
    emptyWave.m_Waves.emplace_back();
    // The count grows along with the waves, which leaves the empty wave itself as the thing to
    // report rather than a count mismatch.
    emptyWave.m_WaveAmount += 1;
    MapJson crowd = level12;
    crowd.m_Waves[0].units.push_back(UnitSpawn(1, Wave::kMaxEnemies, 0));
    MapJson otherArea = level12;
    // The remainder keeps the number within 0 to 5, so the fault comes from not matching the
    // level's area, not from an environment that does not exist.
    otherArea.m_MapEnvi = (otherArea.m_MapEnvi + 1) % 6;
    MapJson badMode = level12;
    badMode.m_Mode = 2;
    for (const MapJson* edit : {&level12, &emptyWave, &crowd, &otherArea, &badMode})
        ExpectSameAsWritten(*edit);

    // And each broken edit is a fault naming level 12's file and the member.
    const std::string file = (dir.Path() / "levels/12.json").generic_string();
    struct {
        const MapJson* edit;
        std::string member;
    } const cases[] = {
        {&emptyWave, "m_Waves[" + std::to_string(level12.m_Waves.size()) + "]"},
        {&crowd, "m_Waves[0]"},
        {&otherArea, "m_MapEnvi"},
        {&badMode, "m_Mode"},
    };
    // Faults of the untouched copy, as a baseline: each edit must add at least one to them.
    const auto clean = LevelValidator::Check(dir.Path()).faults;
    for (const auto& c : cases) {
        auto faults = LevelValidator::Check(dir.Path(), 12, *c.edit).faults;
        bool named = false;
        // rfind from position 0 matches only at the start of the fault. The closing quote makes
        // the member match in full, so 'm_Waves[0]' is not satisfied by 'm_Waves[0].units'.
        for (const auto& f : faults)
            named = named || f.rfind(file + ": member '" + c.member + "'", 0) == 0;
        EXPECT_TRUE(named) << c.member << ": " << ::testing::PrintToString(faults);
        EXPECT_GT(faults.size(), clean.size()) << c.member;
    }
}

TEST_F(EditCheck, ALevelWithoutAFileIsCheckedAsIfItHadOne) {
    // With the file gone, only the map passed in can supply level 12; a checker that merely
    // replaced files it found would report it missing.
    fs::remove(dir.Path() / "levels/12.json");
    LevelValidator::Report inMemory = LevelValidator::Check(dir.Path(), 12, level12);
    ASSERT_TRUE(level12.WriteFile(dir.Path() / "levels/12.json").ok());
    EXPECT_EQ(inMemory.faults, LevelValidator::Check(dir.Path()).faults);
}

TEST(PlayOverride, TheEditedMapStandsInForItsLevelUntilCleared) {
    engine::Assets::SetRoot(leveltest::ShippedAssets());
    auto shipped3 = MapJson::Load(3);
    auto shipped4 = MapJson::Load(4);
    ASSERT_TRUE(shipped3.ok() && shipped4.ok());
    MapJson edited = shipped3.value();
    edited.m_Waves[0].units.push_back(UnitSpawn(5, 2, 1));

    MapJson::SetPlayOverride(3, edited);
    EXPECT_EQ(MapJson::PlayOverrideLevel(), 3);
    EXPECT_EQ(MapJson::Load(3).value(), edited);
    EXPECT_EQ(MapJson::Load("3").value(), edited);
    EXPECT_EQ(MapJson::Load(4).value(), shipped4.value());
    // Another level replaces it.
    MapJson::SetPlayOverride(4, edited);
    // There is a single override: setting it for level 4 gives level 3 its shipped map back.
    EXPECT_EQ(MapJson::Load(3).value(), shipped3.value());
    EXPECT_EQ(MapJson::Load(4).value(), edited);

    MapJson::ClearPlayOverride();
    EXPECT_EQ(MapJson::PlayOverrideLevel(), 0);
    EXPECT_EQ(MapJson::Load(4).value(), shipped4.value());
    // The assets root is shared by the whole process, so it is reset for the tests that run after
    // this one.
    engine::Assets::SetRoot({});
}

} // namespace
