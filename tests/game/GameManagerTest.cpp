// The mana model by level band and mode, mana spending, and the level timer's warning edge.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/ConfigAssets.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"

namespace {

// Starts the game at a chosen level and drives its GameManager through mana, the level timer,
// gold, gems, waves and pause. Tests set public fields such as mana, gameStart or m_CdTime by hand
// to stand just before an edge, then call a method or advance time and read the fields back.
// StartAtLevel returns a reference to the manager in the current scene, so after a relaunch the
// manager has to be looked up again.
class GameManagerTest : public gamesupport::GameOnTempSave {
protected:
    GameManager& StartAtLevel(int level) {
        GameOnTempSave::StartAtLevel(level);
        return *h->GetScene().Find<GameManager>();
    }
};

struct ManaCase {
    int level;
    bool boosted;
    int maxMana;
    float mana;
    float speedFactor;
};

// Mana starts 5 below the maximum, 95 of 100 or 145 of 150 with the boost. The recovery factor
// goes by level alone: 1.2 at 1 and 9, 1.1 from 10 to 19, and 1.0 at 20 and 25. The boost changes
// the base speed that this factor multiplies, not the factor.
TEST_F(GameManagerTest, ManaSetUpByModeAndLevelBand) {
    const GameConfig& cfg = ConfigAssets::Game();
    const ManaCase cases[] = {
        {1, false, 100, 95, 1.2f},  {9, false, 100, 95, 1.2f},  {10, false, 100, 95, 1.1f},
        {19, false, 100, 95, 1.1f}, {20, false, 100, 95, 1.0f}, {15, true, 150, 145, 1.1f},
        {1, true, 150, 145, 1.2f},  {25, true, 150, 145, 1.0f},
    };
    for (const ManaCase& c : cases) {
        GameManager& gm = StartAtLevel(c.level);
        if (c.boosted) gm.SetX2ManaSpdCdBegin();
        float base = c.boosted ? cfg.manaSpdX2 : cfg.manaSpdDefault;
        EXPECT_EQ(gm.maxMana, c.maxMana) << "level " << c.level;
        EXPECT_FLOAT_EQ(gm.mana, c.mana) << "level " << c.level;
        EXPECT_EQ(gm.manaBase, static_cast<int>(c.mana));
        EXPECT_FLOAT_EQ(gm.manaRecoverSpeed, base * c.speedFactor) << "level " << c.level;
        EXPECT_EQ(gm.addedMana, c.boosted ? cfg.addedManaX2 : cfg.addedManaDefault);
        FreshSave();
    }
}

TEST_F(GameManagerTest, ConsumeManaEdgesAndGiveBackNeverOverfills) {
    GameManager& gm = StartAtLevel(1);
    gm.mana = 30;
    // A cost of 31 against 30 is refused whole and takes nothing, while a cost equal to the mana
    // is accepted and leaves 0.
    EXPECT_FALSE(gm.ConsumeMana(31));
    EXPECT_FLOAT_EQ(gm.mana, 30);
    EXPECT_TRUE(gm.IsEnoughMana(30));
    EXPECT_TRUE(gm.ConsumeMana(30));
    EXPECT_FLOAT_EQ(gm.mana, 0);
    gm.mana = 98;
    // 98 + 10 would be 108, so giving mana back has to stop at the maximum of 100.
    gm.ConsumeManaBack(10);
    EXPECT_FLOAT_EQ(gm.mana, 100);
}

TEST_F(GameManagerTest, ManaRefillsOnlyDuringABattleAndStopsAtTheMaximum) {
    GameManager& gm = StartAtLevel(1);
    std::vector<float> told;
    gm.reloadMana.Add(engine::ListenerKey::Custom(&told, 1), [&](float m) { told.push_back(m); });
    h->AdvanceGameTime(1.0);
    EXPECT_FLOAT_EQ(gm.mana, 95) << "no refill before the battle starts";
    // Time alone refills nothing; this flag is what lets the same clock start to add mana.
    gm.gameStart = true;
    h->AdvanceGameTime(0.5);
    EXPECT_GT(gm.mana, 95);
    EXPECT_FALSE(told.empty());
    h->AdvanceGameTime(10);
    EXPECT_FLOAT_EQ(gm.mana, 100);
}

TEST_F(GameManagerTest, LevelTimerWarnsFromTenSecondsAndTimesOutOnce) {
    GameManager& gm = StartAtLevel(1);
    gm.BeginLevelCoolDownTime();
    EXPECT_NEAR(gm.GetLevelTimeByDigits(), gm.m_MaxLvTimeOut, 1e-9);
    gm.m_LvTimeOut->m_CdTime = 10.01;
    gm.SetLevelTimeWarning();
    EXPECT_FALSE(gm.LevelTimeWarning());
    // Ten seconds exactly already warns, and 10.01 does not.
    gm.m_LvTimeOut->m_CdTime = 10.0;
    gm.SetLevelTimeWarning();
    EXPECT_TRUE(gm.LevelTimeWarning());

    // Lifts the timer above ten seconds again, which must clear the warning: it follows the time
    // left and does not stay on. Six frames of 1/60 s leave about 10.1 s, shown as 00:10; twelve
    // more leave about 9.9 s, shown as 00:09, because the text drops the fraction.
    gm.m_LvTimeOut->m_CdTime = 10.2;
    h->StepFrames(6); // 0.1 s: still above ten seconds
    EXPECT_FALSE(gm.LevelTimeWarning());
    EXPECT_EQ(gm.GetLevelTimeByString(), "00:10");
    h->StepFrames(12); // the text event of every frame drives the warning
    EXPECT_TRUE(gm.LevelTimeWarning());
    EXPECT_EQ(gm.GetLevelTimeByString(), "00:09");
    h->AdvanceGameTime(11);
    EXPECT_FALSE(gm.m_LvTimeOut->m_IsCoolDown);
    // 11 s is more than the 9.9 s left, and the remaining time stops at 0 instead of going
    // negative.
    EXPECT_DOUBLE_EQ(gm.GetLevelTimeByDigits(), 0);
}

TEST_F(GameManagerTest, BoostExpiredWhileClosedStartsInNormalMode) {
    GameManager& gm = StartAtLevel(1);
    gm.SetX2ManaSpdCdBegin();
    EXPECT_EQ(gm.maxMana, 150);
    h->StepFrame();
    h->Quit();
    // The boost runs on wall time, so it ends while the game is closed, and the next start has to
    // use the normal maximum of 100.
    h->AdvanceWall(601);
    h->Launch();
    GameManager& again = *h->GetScene().Find<GameManager>();
    EXPECT_EQ(again.maxMana, 100);
    EXPECT_FALSE(again.m_BoostMana->IsCooldown());
}

// The battle's gold and the separate gem counter saturate instead of overflowing; a gem payment
// larger than the counter is refused.
TEST_F(GameManagerTest, BattleGoldAndTheGemCounterSaturate) {
    GameManager& gm = StartAtLevel(1);
    gm.SetLevelGold(2147483600);
    // Only 47 fit below the limit, so adding 100 stops at 2147483647 instead of wrapping to a
    // negative amount.
    gm.ClaimGoldWhenDestroyEnemy(100);
    EXPECT_EQ(gm.goldWin, 2147483647);
    gm.ClaimGoldWhenDestroyEnemy(2147483647);
    EXPECT_EQ(gm.goldWin, 2147483647);

    gm.gem = 2147483640;
    gm.Gem_Add(100);
    EXPECT_EQ(gm.gem, 2147483647);
    // The counter is written to the store with each change. This key has a capital G, and the key
    // table has a separate row for gem in lower case.
    EXPECT_EQ(h->Store().GetInt("Gem"), 2147483647);
    gm.gem = 10;
    EXPECT_FALSE(gm.Gem_Sub(11));
    EXPECT_EQ(gm.gem, 10);
    EXPECT_TRUE(gm.Gem_Sub(10));
    EXPECT_EQ(gm.gem, 0);
    EXPECT_EQ(h->Store().GetInt("Gem"), 0);
}

TEST_F(GameManagerTest, WaveCounterAndPause) {
    GameManager& gm = StartAtLevel(1);
    EXPECT_EQ(gm.m_CurWave, 1);
    EXPECT_GE(gm.m_WaveAmount, 1);
    gm.m_CurWave = gm.m_WaveAmount;
    EXPECT_TRUE(gm.IsLastWave());
    // A counter that has run past the number of waves still counts as the last wave, so the test
    // cannot be for equality.
    gm.m_CurWave = gm.m_WaveAmount + 3;
    EXPECT_TRUE(gm.IsLastWave());
    // Without an argument the call toggles: the first stops time and the second lets it run again.
    gm.PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    gm.PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    gm.PauseGame(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    gm.PauseGame(false);
}

} // namespace
