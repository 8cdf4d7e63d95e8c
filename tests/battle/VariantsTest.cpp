// The side-specific units on the shipped templates: the ranged enemies' stand-off, the boss bar, the
// Sumo taunt's pull, and heroes still in the air when a wave ends.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleTestWorld.h"
#include "battle/E_DollaroBehaviour.h"
#include "battle/E_NinjaBehaviour.h"
#include "battle/HealthBar.h"
#include "battle/UnitLooks.h"
#include "battle/UnitTemplates.h"
#include "battle/states/UnitStates.h"
#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavAgent.h"

namespace {

using battletest::UnitSpec;

class Variants : public battletest::UnitWorld {
protected:
    // An enemy from the shipped template, taken out of its pool the way the wave spawner does.
    UnitBehavior* SpawnEnemy(UnitClass c, engine::Vec3 pos, float health, bool boss,
                             const UnitInformation* infor = nullptr) {
        // Registration has to come before Load, which looks the template up by its path.
        UnitTemplates::EnsureRegistered();
        engine::SceneObject* tpl = engine::Templates::Load(UnitTemplates::EnemyPath(c));
        EXPECT_NE(tpl, nullptr);
        engine::SceneObject* o = h->GetScene().Instantiate(*tpl);
        // Switched off while the fields are filled in, because activation reads them: a boss given
        // 100 health here has 1000 after SetActive(true). Setting side, boss flag or health later
        // would miss that step.
        o->SetActive(false);
        auto* b = o->GetComponent<UnitBehavior>();
        EXPECT_NE(b, nullptr);
        if (infor) {
            // The behaviour and its unit each hold their own pointer to the stats, so both are
            // replaced. The pointer is stored as it is, which lets a test pass its own edited
            // stats.
            b->infor = infor;
            b->unit->infor = infor;
        }
        b->unitSide = UnitSide::Enemy;
        b->boss = boss;
        b->unit->health = health;
        b->unit->m_MaxHealth = health;
        b->unit->damage = 10;
        if (boss && b->healthBar) b->healthBar->SetActive(true);
        o->transform().SetPosition(pos);
        o->SetActive(true);
        // Listing comes after activation and placement, so the referee receives an enemy that is
        // already set up. The agent is then enabled and released so that the enemy can walk.
        Referee().AddEnemy(b);
        b->onStage = true;
        b->agent->SetEnabled(true);
        b->agent->SetStopped(false);
        return b;
    }

    static void CancelCasts() {
        EventManager::TriggerEvent(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE));
    }

    // Reads the bar's own active flag, not that of its parents, and counts a unit without a bar as
    // not showing one.
    static bool BarShown(const UnitBehavior* b) { return b->healthBar && b->healthBar->Owner().ActiveSelf(); }
};

// The limit is measured against the boosted 1000 health and is strict: 950 damage leaves 50,
// exactly 5 %, and the bar stays; 960 leaves 40 and it hides. Measured against the original 100,
// those 40 would still be 40 %.
TEST_F(Variants, BossBarHidesBelowFivePercentOfTheBoostedHealth) {
    struct Case {
        float damage; // of a boss whose 100 health grows to 1000
        bool shown;
        float fill;
    };
    for (const Case& c :
         {Case{0, true, 1.0f}, Case{500, true, 0.5f}, Case{950, true, 0.05f}, Case{960, false, 0}}) {
        SCOPED_TRACE("damage " + std::to_string(c.damage));
        UnitBehavior* boss = SpawnEnemy(UnitClass::BRUSKER, {0, 0, 4}, 100, true);
        ASSERT_FLOAT_EQ(boss->unit->health, 1000);
        ASSERT_TRUE(BarShown(boss));
        EXPECT_FLOAT_EQ(boss->healthBar->health, 1000);
        if (c.damage > 0) boss->unit->TakeDamage(c.damage);
        EXPECT_EQ(BarShown(boss), c.shown);
        if (c.shown) {
            EXPECT_NEAR(boss->healthBar->FillAmount(), c.fill, 1e-6);
        }
        // Takes the boss off the list and the field, so that the next case starts without it.
        Referee().RemoveEnemy(boss);
        boss->Owner().SetActive(false);
    }
}

TEST_F(Variants, BarStaysHiddenOnceTheBossFallsBelowFivePercent) {
    UnitBehavior* boss = SpawnEnemy(UnitClass::VIKING, {0, 0, 4}, 100, true);
    // Leaves 40 of 1000 health, so the later hit of 1 brings it to 39: still alive and still under
    // the limit.
    boss->unit->TakeDamage(960);
    ASSERT_FALSE(BarShown(boss));
    // A later hit that still leaves it alive does not bring the bar back.
    boss->unit->TakeDamage(1);
    EXPECT_FALSE(BarShown(boss));
}

TEST_F(Variants, OnlyBossesShowTheBarAndAReusedBossLosesIt) {
    UnitBehavior* grunt = SpawnEnemy(UnitClass::BOY, {2, 0, 4}, 100, false);
    EXPECT_FALSE(BarShown(grunt));
    grunt->unit->TakeDamage(10);
    EXPECT_FALSE(BarShown(grunt));

    UnitBehavior* boss = SpawnEnemy(UnitClass::BOY, {0, 0, 4}, 100, true);
    ASSERT_TRUE(BarShown(boss));
    // Back to the pool and out again as an ordinary enemy.
    Referee().RemoveEnemy(boss);
    boss->Owner().SetActive(false);
    // The flag is cleared while the object is off, because the next activation decides by it
    // whether the bar is shown.
    boss->boss = false;
    boss->Owner().SetActive(true);
    EXPECT_FALSE(BarShown(boss));
}

TEST_F(Variants, RangedEnemiesStopTenTimesFartherThanAMeleeFighter) {
    // Works on a copy, so the shared class values stay as they are for other tests. All three
    // classes get this same copy, so a difference in stopping distance comes from the kind of unit
    // and not from its numbers.
    UnitInformation infor = UnitInformation::Of(UnitClass::NINJA);
    infor.meleeRange = 1.5f;
    struct Case {
        UnitClass c;
        float stop;
    };
    for (const Case& c :
         {Case{UnitClass::NINJA, 15.0f}, Case{UnitClass::DOLLARO, 15.0f}, Case{UnitClass::BOY, 1.5f}}) {
        SCOPED_TRACE(std::string(ToString(c.c)));
        UnitBehavior* enemy = SpawnEnemy(c.c, {0, 0, 4}, 100, false, &infor);
        // Set before entering RunState, since the stopping distance is read right after the change
        // of state with no game time in between. With a factor of 1, the ranged units give 1.5 x
        // 10 = 15.
        enemy->stopFactor = 1.0f;
        enemy->SetUnitState(RunState::Instance());
        EXPECT_FLOAT_EQ(enemy->agent->stoppingDistance, c.stop);
        Referee().RemoveEnemy(enemy);
        enemy->Owner().SetActive(false);
    }
}

// The hero is held still and both enemies start 14 units away in depth and 3 to the side, about
// 14.3 in all. That lies within the ninja's 15 but far outside the 1.5 of the BOY, so after one
// second the first attacks from where it stood and the second is still running.
TEST_F(Variants, EnemyNinjaThrowsFromFourteenUnitsWhereAMeleeEnemyRuns) {
    UnitInformation infor = UnitInformation::Of(UnitClass::NINJA);
    infor.meleeRange = 1.5f;
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, -7}});
    hero->agent->SetStopped(true);
    UnitBehavior* ninja = SpawnEnemy(UnitClass::NINJA, {3, 0, 7}, 100, false, &infor);
    UnitBehavior* boy = SpawnEnemy(UnitClass::BOY, {-3, 0, 7}, 100, false, &infor);
    for (UnitBehavior* e : {ninja, boy}) {
        e->stopFactor = 1.0f;
        // Index 0 of the hero list, fixed by hand so that both enemies go for the same hero.
        e->randomUnit = 0;
        e->SetUnitState(RunState::Instance());
    }
    h->AdvanceGameTime(1.0);
    EXPECT_EQ(ninja->unitState, State::Attack);
    EXPECT_NEAR(ninja->Owner().transform().Position().z, 7.0f, 0.3f);
    EXPECT_EQ(boy->unitState, State::Run);
    EXPECT_LT(boy->Owner().transform().Position().z, 5.5f);
    ASSERT_NE(hero, nullptr);
}

// FireBullet must check its target before use: index 3 points into an empty hero list. An
// attacking ninja goes back to idle, while one that is flying away goes on to die and must not be
// brought back to idle.
TEST_F(Variants, RangedEnemyWithABadTargetFallsBackInsteadOfThrowing) {
    struct Case {
        State before;
        IState<UnitBehavior>* after;
    };
    for (const Case& c :
         {Case{State::Attack, IdleState::Instance()}, Case{State::FlyAway, DieState::Instance()}}) {
        SCOPED_TRACE(std::string(ToString(c.before)));
        UnitBehavior* ninja = SpawnEnemy(UnitClass::NINJA, {0, 0, 4}, 100, false);
        ninja->randomUnit = 3; // no heroes listed
        // Written straight into the field, so no state is entered or left beforehand; the state
        // machine's current state then shows what FireBullet itself chose.
        ninja->unitState = c.before;
        ninja->FireBullet();
        EXPECT_EQ(ninja->stateMachine.CurState(), c.after);
        Referee().RemoveEnemy(ninja);
        ninja->Owner().SetActive(false);
    }
}

TEST_F(Variants, SumoTauntPullsEveryEnemyAndMinusOneSendsThemIdle) {
    MakeUnit({UnitSide::Player, {0, 0, -2}});
    MakeUnit({UnitSide::Player, {2, 0, -2}});
    UnitBehavior* a = SpawnEnemy(UnitClass::BOY, {0, 0, 4}, 100, false);
    UnitBehavior* b = SpawnEnemy(UnitClass::DOLLARO, {2, 0, 4}, 100, false);
    // The argument is an index into the hero list, here the second hero, and it overwrites
    // randomUnit on melee and ranged enemies alike.
    UnitEvent::Instance()->SumoAttractEnemy(1);
    EXPECT_EQ(a->randomUnit, 1);
    EXPECT_EQ(b->randomUnit, 1);

    UnitEvent::Instance()->SumoAttractEnemy(-1);
    EXPECT_EQ(a->randomUnit, -1);
    // The event itself only changes the target. The unit is put into Attack first, so that falling
    // back to idle is FireBullet's answer to the index -1.
    b->SetUnitState(AttackState::Instance());
    b->FireBullet();
    EXPECT_EQ(b->stateMachine.CurState(), IdleState::Instance());
}

// The wave-end event tells heroes apart by onStage: one that has not landed loses all its health
// and is switched off, while one on the field keeps its 120.
TEST_F(Variants, HeroStillInTheAirVanishesWhenTheWaveEnds) {
    UnitBehavior* standing = MakeUnit({UnitSide::Player, {0, 0, -2}, 120});
    UnitBehavior* flying = MakeUnit({UnitSide::Player, {2, 3, -2}, 80, 10, false});
    ASSERT_FALSE(flying->onStage);

    // What the referee sends when the last enemy of a wave is gone.
    CancelCasts();

    EXPECT_FLOAT_EQ(Stats(flying).health, 0);
    EXPECT_FALSE(flying->onStage);
    EXPECT_FALSE(flying->Owner().ActiveSelf());
    EXPECT_TRUE(standing->onStage);
    EXPECT_TRUE(standing->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Stats(standing).health, 120);
}

TEST_F(Variants, AHeroOffTheFieldNoLongerListensForTheWaveEnd) {
    UnitBehavior* flying = MakeUnit({UnitSide::Player, {2, 3, -2}, 80, 10, false});
    flying->Owner().SetActive(false);
    // Health is set again after switching off, so that whatever deactivation did to it cannot hide
    // the result; the unchanged 80 shows that the event no longer reaches the unit.
    Stats(flying).health = 80;
    CancelCasts();
    EXPECT_FLOAT_EQ(Stats(flying).health, 80);
}

// Every class wears something of its own on each of its prestige bodies, enemy twins included.
TEST_F(Variants, EveryClassLooksDifferentFromTheOthers) {
    // Builds a text signature of each first body from its renderers and compares the signatures,
    // so two classes with the same parts and the same body width fail.
    UnitTemplates::EnsureRegistered();
    std::vector<std::string> looks;
    for (int i = 0; i < kUnitClassCount; ++i) {
        const auto c = static_cast<UnitClass>(i);
        for (const std::string& path : {UnitTemplates::PlayerPath(c), UnitTemplates::EnemyPath(c)}) {
            engine::SceneObject* tpl = engine::Templates::Load(path);
            ASSERT_NE(tpl, nullptr) << path;
            engine::SceneObject* model = tpl->FindChild("BossScalePoint")->FindChild("Model_1");
            ASSERT_NE(model, nullptr) << path;
            std::string look;
            // The argument true includes inactive children, so parts that are switched off in the
            // template count as well.
            for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                if (r->shape == engine::MeshShape::UnitBody) {
                    // The body is told apart by its width in whole hundredths: a size.x of 1.25
                    // becomes "body125;". Other parts count by name only, so a change of their
                    // size does not alter the signature.
                    look += "body" + std::to_string(static_cast<int>(r->size.x * 100)) + ";";
                } else {
                    look += r->Owner().Name() + ";";
                }
            }
            // Only the player template's signature is kept, which makes the position in the list
            // equal to the class number used in the failure message. For the enemy template the
            // loop checks that it loads and has its first model.
            if (path == UnitTemplates::PlayerPath(c)) looks.push_back(look);
        }
    }
    // Starting j at i + 1 compares each pair once and never a class with itself.
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_NE(looks[i], looks[j]) << "classes " << i << " and " << j;
    EXPECT_GT(UnitLooks::WidthFactor(UnitClass::SUMO), 1.3f);
    EXPECT_LT(UnitLooks::WidthFactor(UnitClass::NINJA), 0.9f);
}

} // namespace
