// Whole battles in the game scene, won and lost, one wave and three: each ends in a result, and no
// unit ever stays in a state that only an animation, a hook or an event can end.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/PoolManager.h"
#include "game_support/GameOnTempSave.h"

namespace {

// The longest a unit may stay in a state before it counts as stuck.
double Limit(State s) {
    // These five states get 3 s and the walk back onto the stage 10 s. The default of 1e9 s is no
    // limit in practice, because the loop below gives up on a battle after 250 s of game time.
    switch (s) {
    case State::KnockBack:
    case State::FlyKick:
    case State::ThrowWeapon:
    case State::FlyAway:
    case State::Death:
        return 3.0;
    case State::RunToStage:
        return 10.0;
    default:
        return 1e9;
    }
}

class BattleFlow : public gamesupport::GameOnTempSave {};

struct Battle {
    int level;
    int heroes;
    int presLv; // of the heroes' class
    bool win;
};

TEST_F(BattleFlow, EveryBattleEndsAndNoUnitIsStuck) {
    const Battle battles[] = {
        {1, 8, 1, true}, {1, 3, 1, false}, {5, 10, 3, true}, {11, 10, 3, true}, {11, 4, 1, false}};
    for (const Battle& b : battles) {
        SCOPED_TRACE(testing::Message() << "level " << b.level << " with " << b.heroes << " heroes");
        h->Launch();
        // Prestige and level are written before the map is read and the squad is placed, so both
        // steps find this row's values.
        DataManager::Instance()->unitData->unitLvData[0].presLv = b.presLv;
        DataManager::Instance()->SetGameLevel(b.level);
        GameManager* gm = GameManager::Instance();
        gm->ReadLevelMap();
        PoolManager::Instance()->ReadJsonAndLoadMap2();
        PoolManager::Instance()->SetupStartingUnitByTalent(b.heroes);

        gm->BeginLevelCoolDownTime();
        gm->gameStart = true;
        UnitEvent::Instance()->BeginFight();
        UnitEvent::Instance()->ChooseNearestTarget();

        struct Seen {
            State state;
            double since;
        };
        // For each active unit, the state it was last seen in and the game time at which that
        // state was first seen.
        std::map<UnitBehavior*, Seen> seen;
        const double start = h->GameTime();
        int waves = 1;
        while (gm->gameStart && h->GameTime() - start < 250) {
            h->StepFrame();
            // The highest wave is kept because m_CurWave is back at 1 once the level is won.
            waves = std::max(waves, gm->m_CurWave);
            const double now = h->GameTime();
            for (UnitBehavior* u : h->GetScene().FindAll<UnitBehavior>()) {
                if (!u->IsActive()) {
                    // Forgetting a unit that was put away gives it a fresh clock if the same
                    // object is taken out again.
                    seen.erase(u);
                    continue;
                }
                auto [it, fresh] = seen.try_emplace(u, Seen{u->unitState, now});
                if (!fresh && it->second.state != u->unitState) it->second = {u->unitState, now};
                // A change of state has reset the clock just above, so only unbroken time counts:
                // a unit first seen in KnockBack at 12.0 s passes up to 15.0 s.
                ASSERT_LE(now - it->second.since, Limit(u->unitState))
                    << ToString(u->unitState) << " for too long, health " << u->unit->health;
            }
        }
        EXPECT_FALSE(gm->gameStart) << "no result after " << h->GameTime() - start << " s";
        // The saved level has to rise on a win and stay on a loss, so one comparison serves both
        // outcomes.
        EXPECT_EQ(DataManager::Instance()->GetCurrentLevel() > b.level, b.win);
        if (b.win) {
            EXPECT_EQ(waves, gm->m_WaveAmount) << "every wave fought";
        }
        FreshSave();
    }
}

} // namespace
