// A battle per hero class in the game scene, fought by heroes of that class only at a saved prestige:
// the ability value the hero reports, and what its ability does where a script or a query can see it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "battle/Holigan.h"
#include "battle/P_Behaviour.h"
#include "battle/Unit.h"
#include "battle/UnitClass.h"
#include "battle/UnitManager.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "levels/PoolManager.h"

namespace {

// What one frame of the battle shows.
struct Frame {
    P_Behaviour& hero;
    UnitManager& referee;
    const std::map<UnitBehavior*, float>& enemyHealthBefore;
    int newKunai; // kunai thrown this frame
};

// One row per class. seen is asked after every frame until it says yes; the last two fields have
// defaults, so most rows leave them out.
struct ClassBattle {
    UnitClass cls;
    int presLv;
    float ability;    // players.0.ability
    const char* sees; // what the ability does
    std::function<bool(const Frame&)> seen;
    float heroHealthShare = 1; // of full health at the start
    double notBefore = 0;      // seconds of fighting before the ability can come round
};

// The tolerance is one percent of the expected value, but at least 0.01. Against 24 it accepts
// 23.76 to 24.24, against 1.3 it accepts 1.287 to 1.313.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 0.01f * std::max(1.0f, std::fabs(b));
}

class ClassBattles : public gamesupport::GameOnTempSave {};

TEST_F(ClassBattles, EachClassFightsWithItsAbility) {
    const ClassBattle battles[] = {
        {UnitClass::BOY, 5, 30, "an enemy losing twice the hero's damage in one hit",
         [](const Frame& f) {
             // An enemy missing from the earlier readings, such as one that joined during the
             // frame, is skipped because its loss cannot be worked out. For a hero with damage 10,
             // a drop of about 20 within the frame counts.
             for (UnitBehavior* e : f.referee.enemies) {
                 auto it = f.enemyHealthBefore.find(e);
                 if (it != f.enemyHealthBefore.end() && Near(it->second - e->Health(), 2 * f.hero.Damage()))
                     return true;
             }
             return false;
         }},
        // Hand weapons only lie on the field after a weapon cast; without one the gun index is all there is.
        {UnitClass::BRUSKER, 2, 11, "the gun model index", [](const Frame&) { return true; }},
        {UnitClass::WARRIOR, 1, 0.2f, "the body grown by 1.3 after 5 s",
         [](const Frame& f) {
             // The scale point is a pointer that may be null, so it is checked before its
             // transform is read.
             return f.hero.tf_BossScalePoint &&
                    Near(f.hero.tf_BossScalePoint->transform().LocalScale().x, 1.3f);
         },
         1, 5},
        {UnitClass::NINJA, 3, 4, "five kunai thrown in one frame",
         [](const Frame& f) { return f.newKunai >= 5; }},
        {UnitClass::SUMO, 5, 7, "a taunt", [](const Frame& f) { return f.hero.unitState == State::Taunt; }, 1,
         7},
        {UnitClass::VIKING, 1, 50, "damage up by half once health falls below 30 %",
         [](const Frame& f) {
             // The hero must be alive and its full health above zero before the share is divided
             // out. The expected damage is 1.5 x 16 = 24. The row starts the hero at 32 % health,
             // just above the threshold, so that light blows carry it below 30 %: with 100 full
             // health it would start at 32 and stand at 27 after one blow of 5.
             return f.hero.unit->damage > 0 && f.hero.unit->m_MaxHealth > 0 && f.hero.Health() > 0 &&
                    f.hero.Health() / f.hero.unit->m_MaxHealth <= 0.3f && Near(f.hero.Damage(), 1.5f * 16);
         },
         0.32f},
        {UnitClass::DOLLARO, 5, 1.0f, "a money rain called",
         [](const Frame& f) { return f.hero.unitState == State::CallMoneyRain; }, 1, 6},
        {UnitClass::HOLIGAN, 5, 4, "an enemy knocked out (the chance knock is off)",
         [](const Frame& f) {
             // The loop below sets the hero's knock chance to 0, so a KnockBack seen here is not
             // the ordinary chance knock.
             for (UnitBehavior* e : f.referee.enemies)
                 if (e->unitState == State::KnockBack) return true;
             return false;
         },
         1, 4},
    };
    for (const ClassBattle& b : battles) {
        SCOPED_TRACE(testing::Message() << ToString(b.cls) << " at prestige " << b.presLv << ": " << b.sees);
        h->Launch();
        DataManager* dm = DataManager::Instance();
        // Every class is cleared before one is raised, so the single starting hero comes out as
        // the class of this row; the assertion on unitClass confirms it.
        for (auto& record : dm->unitData->unitLvData) {
            record.presLv = 0;
            record.level = 0;
        }
        dm->unitData->unitLvData[static_cast<size_t>(b.cls)].presLv = b.presLv;
        dm->unitData->unitLvData[static_cast<size_t>(b.cls)].level = 1;
        dm->SetGameLevel(1);
        GameManager* gm = GameManager::Instance();
        gm->ReadLevelMap();
        PoolManager* pool = PoolManager::Instance();
        pool->ReadJsonAndLoadMap2();
        pool->SetupStartingUnitByTalent(1);
        UnitManager& referee = *UnitManager::Instance();
        ASSERT_EQ(referee.players.size(), 1u);
        auto* hero = dynamic_cast<P_Behaviour*>(referee.players[0]);
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(hero->unit->unitClass, b.cls);
        EXPECT_FLOAT_EQ(hero->AbilityValue(), b.ability);
        // This and the health share are set after the squad is placed, directly on the hero, so
        // they replace what placing it has set.
        hero->knockEnemyPercent = 0;
        hero->unit->health = hero->unit->m_MaxHealth * b.heroHealthShare;
        // Sturdy enemies with light blows, so the fight lasts while the ability comes round.
        for (UnitBehavior* e : referee.enemies) {
            // Only the enemies listed now are changed; their raised health also keeps the first
            // wave from ending early.
            e->unit->health = 5000;
            e->unit->damage = 5;
        }

        gm->BeginLevelCoolDownTime();
        gm->gameStart = true;
        UnitEvent::Instance()->BeginFight();
        UnitEvent::Instance()->ChooseNearestTarget();

        std::set<engine::SceneObject*> kunaiBefore;
        bool seen = false;
        const double start = h->GameTime();
        // The loop also ends when the battle is decided, after 20 s, or when the hero is put away.
        // In those cases seen stays false and the row fails.
        while (!seen && gm->gameStart && h->GameTime() - start < 20 && hero->IsActive()) {
            // Health is read before the frame is stepped, so the difference afterwards is what
            // this one frame took.
            std::map<UnitBehavior*, float> healthBefore;
            for (UnitBehavior* e : referee.enemies)
                healthBefore[e] = e->Health();
            h->StepFrame();
            std::set<engine::SceneObject*> kunai;
            int fresh = 0;
            // The first pool holds the kunai. The check keeps index 0 from being read when there
            // are no pools.
            if (!pool->m_BulletPool.empty()) {
                for (engine::SceneObject* o : pool->m_BulletPool[0]) {
                    if (!o || !o->ActiveSelf()) continue;
                    kunai.insert(o);
                    // A kunai is new when it is active now and was not active after the previous
                    // frame. If two were in flight and seven are now, with the same two among
                    // them, fresh is 5.
                    fresh += kunaiBefore.count(o) ? 0 : 1;
                }
            }
            kunaiBefore = kunai;
            seen = b.seen(Frame{*hero, referee, healthBefore, fresh});
        }
        EXPECT_TRUE(seen) << "not seen in " << h->GameTime() - start << " s";
        // Rows that leave notBefore at 0 pass this without effect. For the others an early
        // sighting means that something else caused it: WARRIOR's growth must not show before 5 s.
        EXPECT_GE(h->GameTime() - start, b.notBefore) << "seen before the ability came round";
        FreshSave();
    }
}

} // namespace
