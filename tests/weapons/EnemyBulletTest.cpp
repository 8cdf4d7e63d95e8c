// Enemy ninjas and Dollaros throw pooled bullets at the heroes, and the bullets hurt.
#include <gtest/gtest.h>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "levels/PoolManager.h"

namespace {

// Sets one hero against one enemy thrower, fires a single bullet by hand and checks that the hero
// loses exactly the thrower's damage.
class EnemyBullets : public gamesupport::GameOnTempSave {};

TEST_F(EnemyBullets, NinjaAndDollaroHitTheHeroTheyAimAt) {
    for (UnitClass thrower : {UnitClass::NINJA, UnitClass::DOLLARO}) {
        SCOPED_TRACE(static_cast<int>(thrower));
        FreshSave();
        h->Launch();
        h->StepFrame();
        PoolManager* pool = PoolManager::Instance();
        UnitManager* referee = UnitManager::Instance();
        // The launched level's own enemies are removed, so the damage measured below has one
        // source.
        referee->DisableAndClearEnemies();
        UnitBehavior* hero = pool->SpawnUnitWithInfo(0, {0, 0, -2}, true);
        ASSERT_TRUE(hero);
        UnitBehavior* enemy = pool->EnableEnemy(static_cast<int>(thrower));
        ASSERT_TRUE(enemy);
        enemy->unitSide = UnitSide::Enemy;
        enemy->Owner().SetActive(true);
        enemy->Owner().transform().SetPosition({0, 0, 4});
        referee->AddEnemy(enemy);
        // The thrower aims by an index into the referee's list of heroes, so the index is looked
        // up after the hero has spawned.
        enemy->randomUnit = referee->IndexOfPlayer(hero);
        const float before = hero->unit->health;
        enemy->FireBullet();
        // The bullet has to travel six units, from z 4 to z -2, before health is compared.
        h->StepFrames(40);
        EXPECT_NEAR(hero->unit->health, before - enemy->unit->damage, 1e-3);
    }
}

} // namespace
