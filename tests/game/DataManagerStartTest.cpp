// DataManager's start-up: first start against later start, the written "unitUpgrade" text, positional
// loading of the upgrade records, saving on pause and quit, and the screen rule.
#include <gtest/gtest.h>

#include "SaveTestWorld.h"
#include "game/DataKey.h"

using namespace gametest;

namespace {

// Runs the game's start, pause, quit and relaunch on a test save and compares what DataManager
// holds with what the key-value store holds. Tests read the store through Store() while the game
// runs, or open its path again once the run has ended; EditSave changes the save between runs.
// Unit data in ConfigAssets outlives a run within the process, so a test that needs the untouched
// values again has to unload it. The text below is the exact first-start save, member order
// included, and two tests compare against it.
const std::string kFirstStartRecords =
    R"([{"name":"Boy","presLv":1,"level":1,"videoClaim":0},{"name":"Brusker","presLv":0,"level":0,"videoClaim":0},)"
    R"({"name":"Warrior","presLv":0,"level":0,"videoClaim":0},{"name":"Ninja","presLv":0,"level":0,"videoClaim":0},)"
    R"({"name":"Sumo","presLv":0,"level":0,"videoClaim":0},{"name":"Viking","presLv":0,"level":0,"videoClaim":0},)"
    R"({"name":"Dollaro","presLv":0,"level":0,"videoClaim":0},{"name":"Holigan","presLv":0,"level":0,"videoClaim":0}])";

class DataManagerStart : public SaveTestWorld {};

TEST_F(DataManagerStart, FirstStartWritesTheInitialValuesOfTheKeyTable) {
    Start();
    H().Quit();
    // Read back from the file, so the values were committed, not only held in memory.
    auto store = engine::KeyValueStore::Open(H().Config().storePath);
    struct Expect {
        const std::string& key;
        int value;
    };
    for (const Expect& e :
         {Expect{DataKey::isStart, 1}, Expect{DataKey::level, 1}, Expect{DataKey::gold, 300},
          Expect{DataKey::gem, 0}, Expect{DataKey::interAds, 1}, Expect{DataKey::m_RateUs, 1}}) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(store->TypeOf(e.key), engine::StoreType::Int);
        // The fallback of -99 is none of the expected values, so an unwritten key fails here; with
        // a fallback of 0, a missing gem key would pass.
        EXPECT_EQ(store->GetInt(e.key, -99), e.value);
    }
    EXPECT_EQ(store->TypeOf(DataKey::unitUpgrade), engine::StoreType::Text);
    EXPECT_EQ(store->GetText(DataKey::unitUpgrade), kFirstStartRecords);
    // After a first start this key is absent, which is different from holding a zero or an empty
    // text.
    EXPECT_FALSE(store->HasKey(DataKey::m_Skill));
    EXPECT_TRUE(Warnings().empty()) << Joined(Warnings());
}

TEST_F(DataManagerStart, FirstStartUnlocksOnlyTheBoy) {
    Start();
    const auto& list = Data().unitData->unitLvData;
    // The list is indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_TRUE(list[0].CheckUnlockedUnit());
    EXPECT_EQ(list[0].level, 1);
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_FALSE(list[i].CheckUnlockedUnit()) << i;
    // The result is a position in the list, not a count: with only the Boy unlocked it is 0.
    EXPECT_EQ(Data().unitData->GetMaxUnlockedUnit(), 0);
    EXPECT_EQ(Data().GetCurrentLevel(), 1);
}

TEST_F(DataManagerStart, LaterStartReadsTheSaveAndDoesNotSetUpAgain) {
    Start();
    Data().SetGold(555);
    Data().ClaimGem(7);
    Data().SetGameLevel(4);
    Data().unitData->unitLvData[3] = {"Ninja", 2, 11, 3};
    Data().SaveUnitUpgradeInfor();
    // A first start writes 1 to this key, so reading 0 after the restart shows that the initial
    // values were not written a second time.
    Store().SetInt(DataKey::m_RateUs, 0);
    Restart();

    EXPECT_EQ(Data().GetGold(), 555);
    EXPECT_EQ(Data().GetGem(), 7);
    EXPECT_EQ(Data().GetCurrentLevel(), 4);
    EXPECT_EQ(Store().GetInt(DataKey::m_RateUs, -1), 0);
    const UnitLevelData& ninja = Data().unitData->unitLvData[3];
    EXPECT_EQ(ninja.presLv, 2);
    EXPECT_EQ(ninja.level, 11);
    EXPECT_EQ(ninja.videoClaim, 3);
    // Entries 1 and 2 are still locked, yet the answer is 3: the highest unlocked position counts,
    // gaps or not.
    EXPECT_EQ(Data().unitData->GetMaxUnlockedUnit(), 3);
    EXPECT_TRUE(Warnings().empty()) << Joined(Warnings());
}

TEST_F(DataManagerStart, AnotherManagerCreatedAfterItSeesTheLoadedProgress) {
    // Reads the progress in OnCreate, so the values must be loaded before this component is
    // created. The results go out through pointers to the test's own variables, which can be
    // checked without looking the component up.
    struct Reader : engine::Component {
        int* gold = nullptr;
        int* level = nullptr;
        void OnCreate() override {
            *gold = DataManager::Instance()->GetGold();
            *level = DataManager::Instance()->GetCurrentLevel();
        }
    };
    // Both start at 0, which is neither of the saved values, so a reader that never ran is noticed
    // as well.
    int gold = 0, level = 0;
    Start();
    Data().SetGold(640);
    Data().SetGameLevel(9);
    // Created before the managers; only the execution order puts DataManager ahead of it.
    extraBuild = [&](engine::Scene& s) {
        s.GetEngine().SetExecutionOrder({"DataManager", "ConfigManager", "Reader"});
        auto* r = s.CreateObject("reader")->AddComponent<Reader>();
        r->gold = &gold;
        r->level = &level;
    };
    // The scene is built during the restart, so extraBuild and the saved values have to be in
    // place before this call.
    Restart();
    EXPECT_EQ(gold, 640);
    EXPECT_EQ(level, 9);
}

TEST_F(DataManagerStart, UpgradeRecordsAreWrittenInTheExactForm) {
    Start();
    auto& list = Data().unitData->unitLvData;
    list[1] = {"Brusker", 1, 5, 2};
    // The quotes inside the name must be written with a backslash before each, or the saved text
    // would end the name too early and no longer be valid JSON.
    list[7].name = "Hooli \"G\"";
    Data().SaveUnitUpgradeInfor();
    // Only two places of the first-start text are replaced, so the comparison also proves that the
    // other records and the order of members stay as they were.
    std::string expected = kFirstStartRecords;
    expected.replace(expected.find(R"({"name":"Brusker","presLv":0,"level":0,"videoClaim":0})"),
                     std::string(R"({"name":"Brusker","presLv":0,"level":0,"videoClaim":0})").size(),
                     R"({"name":"Brusker","presLv":1,"level":5,"videoClaim":2})");
    expected.replace(expected.find(R"("Holigan")"), std::string(R"("Holigan")").size(), R"("Hooli \"G\"")");
    EXPECT_EQ(Store().GetText(DataKey::unitUpgrade), expected);
}

TEST_F(DataManagerStart, UpgradeRecordsLoadByPositionAndAMissingVideoClaimReadsZero) {
    Start();
    H().Quit();
    // A change made during the run stays in the asset for the rest of the process.
    ConfigAssets::Units().unitLvData[5].level = 9;
    // The 4 is a marker. The saved record at this position has no videoClaim, so a loader that
    // merely skipped the missing member would leave 4 instead of 0.
    ConfigAssets::Units().unitLvData[2].videoClaim = 4;
    // Written before video claims existed, shorter than the list, one record with the member.
    EditSave([](engine::KeyValueStore& s) {
        s.SetText(DataKey::unitUpgrade, R"([{"name":"Boy","presLv":2,"level":7},)"
                                        R"({"name":"Bruiser","presLv":1,"level":4,"videoClaim":2},)"
                                        R"({"presLv":0,"level":0,"name":"Warrior"}])");
    });
    // The save now has three records against eight entries. Position decides, not the name:
    // Bruiser lands at index 1, where the list had Brusker, and index 5 has no record to take
    // values from.
    H().Launch();

    const auto& list = Data().unitData->unitLvData;
    EXPECT_EQ(list[0].name, "Boy");
    EXPECT_EQ(list[0].presLv, 2);
    EXPECT_EQ(list[0].level, 7);
    EXPECT_EQ(list[0].videoClaim, 0);
    EXPECT_EQ(list[1].name, "Bruiser");
    EXPECT_EQ(list[1].presLv, 1);
    EXPECT_EQ(list[1].level, 4);
    EXPECT_EQ(list[1].videoClaim, 2);
    EXPECT_EQ(list[2].videoClaim, 0) << "a record without videoClaim reads 0, not the asset's value";
    EXPECT_EQ(list[5].level, 9) << "entries past the saved array keep their asset values";
    EXPECT_EQ(list[5].name, "Viking");
    EXPECT_TRUE(Warnings().empty()) << Joined(Warnings());
}

// Both ways of leaving the game must save the level and the upgrade records without any earlier
// call to a saving method.
TEST_F(DataManagerStart, PauseAndQuitSaveWhatChangedOnlyInMemory) {
    struct Case {
        const char* name;
        std::function<void(engine::Harness&)> leave;
    };
    const Case cases[] = {
        {"pause, then killed in the background",
         [](engine::Harness& h) {
             // Kill runs no quit hooks, so whatever is in the file afterwards was saved and
             // committed by going to the background.
             h.EnterBackground();
             h.Kill();
         }},
        {"quit", [](engine::Harness& h) { h.Quit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty store makes each pass a first start, so the values written by the pass before
        // cannot satisfy the checks.
        EditSave([](engine::KeyValueStore& s) { s.DeleteAll(); });
        Start();
        // The fields are set directly, because SetGameLevel would write to the store at once and
        // hide a missing save on pause or quit.
        Data().gameData->level = 6;
        Data().unitData->unitLvData[4] = {"Sumo", 1, 3, 1};
        c.leave(H());
        auto store = engine::KeyValueStore::Open(H().Config().storePath);
        EXPECT_EQ(store->GetInt(DataKey::level), 6);
        EXPECT_TRUE(Contains(store->GetText(DataKey::unitUpgrade),
                             R"({"name":"Sumo","presLv":1,"level":3,"videoClaim":1})"));
        // Lets go of the store before the next pass edits the same file.
        store.reset();
        // Drops the changed Sumo record, which would otherwise still be in the asset when the next
        // pass starts.
        ConfigAssets::Unload();
    }
}

TEST_F(DataManagerStart, ResumingDoesNotSaveAgain) {
    Start();
    H().EnterBackground();
    Data().gameData->level = 8; // a change while no frames run
    H().ExitBackground();
    // Entering the background saved level 1. The 8 was set after that, so finding it here would
    // mean that resuming saves too.
    EXPECT_EQ(Store().GetInt(DataKey::level), 1);
}

// One screen size and the request expected from it; newWidth is read only when switched is true.
struct ScreenCase {
    int width, height;
    bool switched;
    int newWidth;
};

class DataManagerScreen : public SaveTestWorld, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DataManagerScreen, ATallScreenSwitchesToFullScreen1080High) {
    const ScreenCase& c = GetParam();
    // The size has to be set before Start, since the screen rule is applied during start-up.
    H().Config().screenWidth = c.width;
    H().Config().screenHeight = c.height;
    Start();
    auto request = engine::Screen::LastRequest();
    // Ends the test on a mismatch, so the request is read below only when there is one.
    ASSERT_EQ(request.has_value(), c.switched);
    if (c.switched) {
        EXPECT_EQ(*request, (engine::ResolutionRequest{c.newWidth, 1080, true}));
    }
}

// A height above 1080 switches, and the width is scaled by 1080 / height and rounded to the
// nearest: 720 x 1440 gives 540, 1080 x 1920 gives 607.5 and so 608, 1440 x 1081 gives 1438.7 and
// so 1439. A height of exactly 1080 makes no request, and neither does a smaller one.
INSTANTIATE_TEST_SUITE_P(Resolutions, DataManagerScreen,
                         ::testing::Values(ScreenCase{720, 1440, true, 540},
                                           ScreenCase{1080, 1920, true, 608},
                                           ScreenCase{1440, 1081, true, 1439},
                                           ScreenCase{1920, 1080, false, 0}, ScreenCase{540, 960, false, 0}));

} // namespace
