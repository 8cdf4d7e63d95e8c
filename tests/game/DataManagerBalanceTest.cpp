// Gold, gem and level write through at once; a won level moves the enemy gap; stage positions are guarded.
#include <gtest/gtest.h>

#include "SaveTestWorld.h"
#include "game/DataKey.h"

using namespace gametest;

namespace {

class DataManagerBalance : public SaveTestWorld {
protected:
    void SetUp() override {
        SaveTestWorld::SetUp();
        Start();
    }
};

TEST_F(DataManagerBalance, EveryReadGoesToTheStore) {
    Store().SetInt(DataKey::gold, 42);
    Store().SetInt(DataKey::gem, 9);
    EXPECT_EQ(Data().GetGold(), 42);
    EXPECT_EQ(Data().GetGem(), 9);
}

TEST_F(DataManagerBalance, ClaimsAddToTheStoredValue) {
    Data().ClaimGold(-200);
    EXPECT_EQ(Store().GetInt(DataKey::gold), 100);
    Data().ClaimGem(5);
    Data().ClaimGem(5);
    EXPECT_EQ(Store().GetInt(DataKey::gem), 10);
    Data().SetGold(1234);
    EXPECT_EQ(Store().GetInt(DataKey::gold), 1234);
}

// Every balance change saturates at the int's limits, and a payment larger than the balance, which
// the rules should have refused, is refused here too: the balance never goes below 0.
struct BalanceChange {
    int start;
    int change;
    int after;
    bool paid;
};

TEST_F(DataManagerBalance, ChangesSaturateAndNeverGoBelowZero) {
    const BalanceChange cases[] = {
        {2147483647, 193, 2147483647, true}, // a won level on a full purse
        {2147483600, 100, 2147483647, true}, // crossing the limit stops at it
        {2147483647, 2147483647, 2147483647, true},
        {300, -300, 0, true},    // spending all of it
        {300, -301, 300, false}, // more than there is: refused, nothing taken
        {0, -2147483647 - 1, 0, false},
        {0, 0, 0, true},
        {5, 2147483647, 2147483647, true},
    };
    for (const BalanceChange& c : cases) {
        Data().SetGold(c.start);
        EXPECT_EQ(Data().ClaimGold(c.change), c.paid) << c.start << " + " << c.change;
        EXPECT_EQ(Store().GetInt(DataKey::gold), c.after) << c.start << " + " << c.change;
        Data().SetGem(c.start);
        EXPECT_EQ(Data().ClaimGem(c.change), c.paid) << c.start << " + " << c.change;
        EXPECT_EQ(Store().GetInt(DataKey::gem), c.after) << c.start << " + " << c.change;
    }
}

TEST_F(DataManagerBalance, ARefusedPaymentIsReportedAsAWarning) {
    Data().SetGem(29);
    engine::Log::ClearLines();
    EXPECT_FALSE(Data().ClaimGem(-30));
    EXPECT_EQ(Data().GetGem(), 29);
    std::string warnings = Joined(Warnings());
    EXPECT_TRUE(Contains(warnings, "gem")) << warnings;
}

TEST_F(DataManagerBalance, ANegativeBalanceIsNeverSet) {
    Data().SetGold(-5);
    EXPECT_EQ(Store().GetInt(DataKey::gold), 0);
    Data().SetGem(-2147483647 - 1);
    EXPECT_EQ(Store().GetInt(DataKey::gem), 0);
}

TEST_F(DataManagerBalance, LevelChangesAreWrittenAtOnce) {
    Data().SetGameLevel(7);
    EXPECT_EQ(Store().GetInt(DataKey::level), 7);
    H().StepFrame(); // the frame's writes are committed at its end
    H().Kill();      // no quit hooks: only what was committed survives
    ConfigAssets::Unload();
    Start();
    EXPECT_EQ(Data().GetCurrentLevel(), 7);
}

TEST_F(DataManagerBalance, PassLevelAdvancesTheLevelAndTheEnemyGap) {
    const struct { int from, gap; } cases[] = {{5, 6}, {19, 6}, {20, 5}, {39, 5}, {40, 4}, {59, 4}, {60, 3}};
    for (auto c : cases) {
        LevelConfig& level = *ConfigManager::Instance()->levelConfig;
        level.lvEnemyIncrs = 2;
        Data().SetGameLevel(c.from);
        Data().PassLevel();
        EXPECT_EQ(Data().GetCurrentLevel(), c.from + 1);
        EXPECT_EQ(Store().GetInt(DataKey::level), c.from + 1);
        EXPECT_EQ(level.lvEnemyGap, c.gap) << "from " << c.from;
        EXPECT_EQ(level.lvEnemyIncrs, 1) << "from " << c.from;
    }
}

TEST_F(DataManagerBalance, ResetGameDataGoesBackToLevelOneWithAHundredGold) {
    Data().SetGameLevel(12);
    Data().SetGem(40);
    Data().ResetAllData();
    EXPECT_EQ(Store().GetInt(DataKey::level), 1);
    EXPECT_EQ(Store().GetInt(DataKey::gold), 100);
    EXPECT_EQ(Store().GetInt(DataKey::gem), 0);
}

TEST_F(DataManagerBalance, StagePositionsOutsideTheListAreZero) {
    const UnitGeneralInfor& info = *Data().unitConfigInfor;
    const int on = static_cast<int>(info.onStgPPos.size());
    EXPECT_EQ(Data().GetOnStgPPos(0), info.onStgPPos[0]);
    EXPECT_EQ(Data().GetOnStgPPos(on - 1), info.onStgPPos.back());
    for (int bad : {-1, on})
        EXPECT_EQ(Data().GetOnStgPPos(bad), glm::vec3(0.0f)) << bad;
    EXPECT_EQ(Data().GetOutStgEPos(Data().GetOutStgEPosCount()), glm::vec3(0.0f));
    EXPECT_EQ(Data().GetOutStgPPos(Data().GetOutStgPPosCount() - 1), info.outStgPPos.back());
    EXPECT_EQ(Data().GetOnStgEPos(-1), glm::vec3(0.0f));
    EXPECT_EQ(Data().GetStgCornerPos(Data().GetOnStageCornerCount() - 1), info.OnStgCorner.back());
    EXPECT_EQ(Data().GetStdStgCornerPos(0), info.StdStgCorner[0]);
}

} // namespace
