// The battle decision after every death, in the game scene: nothing before the fight, the next wave,
// the won level (gold, level, reload), the lost level with the continue offer alternating from
// level 4, its refusal, and a carried hero that does not keep the battle going.
#include <gtest/gtest.h>

#include <vector>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/ConfigAssets.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/MapJson.h"
#include "levels/PoolManager.h"
#include "game_support/GameOnTempSave.h"
#include "scenes/GameScenes.h"

namespace {

class Referee : public gamesupport::GameOnTempSave {
protected:
    // The game at a saved level, its first wave on stage.
    void StartAtLevel(int level) {
        // The qualified name reaches the base class's version; without it this method would call
        // itself without end.
        GameOnTempSave::StartAtLevel(level);
        ASSERT_EQ(Data().GetCurrentLevel(), level);
    }
    // Heroes placed as the starting squad, then the battle begun as the level-begin sequence does.
    void Fight(int heroes) {
        PoolManager::Instance()->SetupStartingUnitByTalent(heroes);
        // The list must hold exactly this squad, so a test that fights several times first lets
        // the reload clear the heroes of the battle before.
        ASSERT_EQ(static_cast<int>(Ref().players.size()), heroes);
        Game().BeginLevelCoolDownTime();
        Game().gameStart = true;
        UnitEvent::Instance()->BeginFight();
        UnitEvent::Instance()->ChooseNearestTarget();
    }
    // One point more than the health left, so a single hit kills whatever the level's stats are.
    static void Kill(UnitBehavior* u) { u->unit->TakeDamage(u->unit->health + 1); }
    // Takes the list by value: each death removes its unit from the manager's own list, which
    // would break a loop running over that list. The copy also spares a next wave that the last
    // kill puts on stage.
    static void KillAll(std::vector<UnitBehavior*> units) {
        for (UnitBehavior* u : units)
            Kill(u);
    }

    UnitManager& Ref() { return *UnitManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    DataManager& Data() { return *DataManager::Instance(); }
    int Gold() { return Data().GetGold(); }
    int LevelGold(int level) { return ConfigManager::Instance()->levelConfig->GetGoldLevel(level); }
    // The expected count comes from the level's own map file, not from a number fixed here. An
    // entry stands for a group of units, so the amounts are summed; counting entries would give
    // too few.
    static size_t FirstWaveSize(int level) {
        auto map = MapJson::Load(level);
        EXPECT_TRUE(map.ok());
        size_t n = 0;
        for (const auto& e : map.value().m_Waves[0].units)
            n += static_cast<size_t>(e.m_Amount);
        return n;
    }
};

TEST_F(Referee, DeathsBeforeTheFightDecideNothing) {
    StartAtLevel(1);
    const int gold = Gold();
    KillAll(Ref().enemies);
    EXPECT_TRUE(Ref().enemies.empty());
    EXPECT_EQ(Game().m_CurWave, 1);
    EXPECT_EQ(Data().GetCurrentLevel(), 1);
    // A decided battle reloads the field after three seconds, so four are enough for a wrongly
    // scheduled reload to show.
    h->AdvanceGameTime(4);
    EXPECT_EQ(Gold(), gold) << "no level gold, and kill gold stays in the battle's purse";
    EXPECT_TRUE(Ref().enemies.empty()) << "no reload";
}

TEST_F(Referee, LastEnemyOfAMiddleWaveBringsTheNextWave) {
    StartAtLevel(4);
    // The first wave must not be the last one, or its end would win the level instead of bringing
    // wave 2.
    ASSERT_EQ(Game().m_WaveAmount, 2);
    Fight(3);
    h->StepFrames(10);
    // Read before the kills: the equal value at the end shows that kill gold is not paid into the
    // save between waves.
    const int gold = Gold();
    // A hero still in the air (a cast that has not landed) when the wave ends is lost.
    UnitBehavior* inAir = Ref().players[2];
    inAir->onStage = false;
    KillAll(Ref().enemies);
    // No frame is stepped after the kills: the next wave is set up inside the last enemy's death.
    EXPECT_EQ(Game().m_CurWave, 2);
    EXPECT_TRUE(Game().gameStart);
    ASSERT_FALSE(Ref().enemies.empty());
    for (UnitBehavior* e : Ref().enemies) {
        EXPECT_EQ(e->unitState, State::RunToStage) << "later waves walk in from outside";
        EXPECT_TRUE(e->CheckOutStage());
    }
    EXPECT_FALSE(inAir->IsActive());
    EXPECT_EQ(inAir->unit->health, 0);
    EXPECT_EQ(Ref().players[0]->unitState, State::Run);
    EXPECT_EQ(Ref().players[1]->unitState, State::Run);
    EXPECT_EQ(Gold(), gold);
    // The new wave arrives and is fought.
    h->AdvanceGameTime(3);
    EXPECT_GT(Ref().CountFightingEnemies(), 0);
}

TEST_F(Referee, LastEnemyOfTheLastWaveWinsTheLevel) {
    struct Case {
        int level;
        bool atMaxLevel;
    } cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartAtLevel(c.level);
        // With the cap at the level being played, a win keeps the saved level: level 2 stays 2,
        // while in the first case 1 becomes 2.
        if (c.atMaxLevel) Game().maxLevel = c.level;
        // Set beforehand so that the reset can be seen: a win has to clear the flag that
        // alternates the continue offer.
        Ref().spawnLose = true;
        const int gold = Gold();
        Fight(3);
        h->StepFrames(5);
        KillAll(Ref().enemies);
        // Read after the kills and before the reload, which sets the battle's purse back to 0.
        const int battleGold = Game().goldWin;
        EXPECT_GT(battleGold, 0) << "kill gold";
        EXPECT_EQ(Gold(), gold + battleGold + LevelGold(c.level));
        EXPECT_FALSE(Game().gameStart);
        EXPECT_EQ(Game().m_CurWave, 1);
        EXPECT_FALSE(Ref().spawnLose);
        const int next = c.atMaxLevel ? c.level : c.level + 1;
        EXPECT_EQ(Data().GetCurrentLevel(), next);
        for (UnitBehavior* p : Ref().players)
            EXPECT_EQ(p->unitState, State::Win);
        // The field is reloaded for the next level three seconds later.
        h->AdvanceGameTime(2.5);
        // The checks at 2.5 s and 3.2 s enclose the three-second delay: the heroes are still
        // listed at the first and gone at the second.
        EXPECT_EQ(Ref().players.size(), 3u);
        h->AdvanceGameTime(0.7);
        EXPECT_TRUE(Ref().players.empty());
        EXPECT_EQ(Ref().enemies.size(), FirstWaveSize(next));
        EXPECT_EQ(Game().goldWin, 0);
        FreshSave();
    }
}

TEST_F(Referee, LostBattlesAlternateWithTheContinueOfferFromLevelFour) {
    struct Case {
        int level;
        // Level 3 never offers. Level 4 offers on the second and fourth loss, so the first loss
        // after a fresh start is always a plain one.
        std::vector<bool> offers; // loss by loss
    } cases[] = {{3, {false, false, false}}, {4, {false, true, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartAtLevel(c.level);
        for (size_t loss = 0; loss < c.offers.size(); ++loss) {
            SCOPED_TRACE(loss);
            Fight(2);
            h->StepFrames(5);
            // One kill puts gold in the battle's purse; with an empty purse, a payment made too
            // early or left out would not show.
            Kill(Ref().enemies.front());
            const int gold = Gold();
            const int battleGold = Game().goldWin;
            ASSERT_GT(battleGold, 0);
            std::vector<UnitBehavior*> heroes = Ref().players;
            KillAll(heroes);
            // The flag is true after losses 0 and 2 and false after 1 and 3, also at level 3 where
            // nothing is offered. At level 4 the offer comes on the loss that turns it back to
            // false.
            EXPECT_EQ(Ref().spawnLose, !(loss % 2)) << "flips on every loss";
            EXPECT_EQ(Data().GetCurrentLevel(), c.level) << "a loss keeps the level";
            if (c.offers[loss]) {
                EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the offer pauses";
                EXPECT_EQ(Gold(), gold) << "nothing paid while the offer is open";
                EXPECT_TRUE(Game().gameStart);
                // Refusing ends the battle like a plain loss, so the checks after this branch hold
                // for both kinds of loss.
                Ref().RefuseContinueLevelWithSuppoter();
                EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
            }
            EXPECT_EQ(Gold(), gold + battleGold) << "only the battle gold";
            EXPECT_FALSE(Game().gameStart);
            h->AdvanceGameTime(3.2);
            EXPECT_TRUE(Ref().players.empty());
            EXPECT_EQ(Ref().enemies.size(), FirstWaveSize(c.level)) << "the level is loaded again";
        }
        FreshSave();
    }
}

TEST_F(Referee, ACarriedHeroDoesNotKeepTheBattleAlive) {
    StartAtLevel(1);
    Fight(2);
    h->StepFrames(5);
    UnitBehavior* carried = Ref().players[1];
    engine::SceneObject* carrier = h->GetScene().CreateObject("CharacterWeapon");
    // Hanging the hero under the carrier is all it takes to drop the count of living players from
    // two to one; the test does not touch its health.
    carried->Owner().SetParent(carrier);
    EXPECT_EQ(Ref().CountPlayersAlive(), 1);
    Kill(Ref().players[0]);
    EXPECT_FALSE(Game().gameStart) << "lost with a living hero still in the air";
    EXPECT_GT(carried->unit->health, 0);
}

TEST_F(Referee, ShareOfTheEnemies) {
    StartAtLevel(1);
    PoolManager::Instance()->SetupStartingUnitByTalent(1);
    // Three enemies against one hero: 3 / (3 + 1).
    EXPECT_FLOAT_EQ(Ref().SetEnemiesPercent(), 3.0f / 4.0f);
    Ref().DisableAndClearPlayers();
    Ref().DisableAndClearEnemies();
    // With both sides empty the share would be 0 / 0, so an even half is returned instead.
    EXPECT_FLOAT_EQ(Ref().SetEnemiesPercent(), 0.5f) << "nobody alive";
}

} // namespace
