// Unit states: what runs in frames and what in physics steps, how hits decide the victim's and the
// attacker's states, target fallbacks, weapon states, and that every animation-ended state ends.
#include <gtest/gtest.h>

#include "battle/AnimStateMachine.h"
#include "battle/BattleTestWorld.h"
#include "battle/FieldHandWeapon.h"
#include "battle/FuncStateMachine.h"
#include "battle/states/UnitStates.h"
#include "engine/platform/Random.h"

namespace {

using battletest::UnitSpec;
using engine::Vec3;

class UnitStates : public battletest::UnitWorld {};

// The slide runs at 18 units a second in steps of 0.02 s, which is 0.36 per physics step. Knocked
// from x = 1 while standing at 0, the hero moves towards negative x.
TEST_F(UnitStates, KnockBackSlidesInPhysicsStepsOnly) {
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}});
    MakeUnit({UnitSide::Enemy, {3, 0, 0}});
    hero->enemyKnockPos = Vec3(1, 0, 0);
    hero->SetUnitState(KnockBack::Instance());
    ASSERT_EQ(hero->unitState, State::KnockBack);
    EXPECT_TRUE(hero->knockBack);
    // Entering the state has to free the body, which MakeUnit left kinematic.
    EXPECT_FALSE(hero->rb->IsKinematic());

    // Short frames: the slide follows the physics steps those frames hold, nothing else.
    for (int i = 0; i < 12; ++i) {
        const float x = hero->transform().Position().x;
        const uint64_t steps = h->PhysicsStepCount();
        // At 4 ms a frame, a physics step of 20 ms falls due about every fifth frame, so most of
        // these frames must not move the hero at all.
        h->StepFrame(0.004);
        const auto taken = static_cast<float>(h->PhysicsStepCount() - steps);
        EXPECT_NEAR(hero->transform().Position().x, x - 18.0f * 0.02f * taken, 1e-4f) << "frame " << i;
    }
    const float x = hero->transform().Position().x;
    // Three steps without a frame still move it by 3 x 0.36 = 1.08, so the slide does not depend
    // on the frame update.
    h->StepPhysicsOnly(3);
    EXPECT_NEAR(hero->transform().Position().x, x - 3 * 0.36f, 1e-4f);
    EXPECT_NEAR(hero->transform().Position().z, 0.0f, 1e-5f) << "straight away from the knock point";

    // Asking again does not restart the slide or move the knock point.
    hero->enemyKnockPos = Vec3(1, 0, 0);
    hero->SetUnitState(KnockBack::Instance());
    // A second entry would have made KnockBack the previous state as well; Idle shows that the
    // request was ignored.
    EXPECT_EQ(hero->stateMachine.PrevState(), IdleState::Instance()) << "no second entry";
}

TEST_F(UnitStates, KnockSlideStopsOutsideTheStage) {
    // Half a unit from the edge at -5.5. Steps of 0.36 lead to -5.36 and then to -5.72, where the
    // slide is over.
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {-5.0f, 0, 0}});
    MakeUnit({UnitSide::Enemy, {3, 0, 0}});
    hero->enemyKnockPos = Vec3(0, 0, 0);
    h->StepFrame(); // physics-step hooks run once the unit has started
    hero->SetUnitState(KnockBack::Instance());
    // Twenty steps would cover 7.2 units if nothing stopped them.
    h->StepPhysicsOnly(20);
    const float x = hero->transform().Position().x;
    EXPECT_LT(x, -5.5f);
    // The margin of 0.37 is one step of 0.36 plus room for rounding.
    EXPECT_GT(x, -5.5f - 0.37f) << "one step past the edge at most";
    EXPECT_FALSE(hero->knockBack);
    // Further steps must leave the position alone, so the slide has really ended and is not just
    // slower.
    h->StepPhysicsOnly(5);
    EXPECT_FLOAT_EQ(hero->transform().Position().x, x);
}

TEST_F(UnitStates, OtherStatesRunInFramesNotInPhysicsSteps) {
    // Off stage at x = 8, with its agent not enabled by MakeUnit, so the movement checked here is
    // the state's own.
    UnitBehavior* enemy = MakeUnit({UnitSide::Enemy, {8, 0, 0}, 100, 10, false});
    MakeUnit({UnitSide::Player, {0, 0, 0}});
    h->StepFrame();
    enemy->SetUnitState(RunToStageState::Instance());
    ASSERT_EQ(enemy->unitState, State::RunToStage);
    h->StepPhysicsOnly(10);
    EXPECT_FLOAT_EQ(enemy->transform().Position().x, 8.0f);
    // One frame of 0.01 s at speed 12 moves it by 0.12, from 8 to 7.88.
    h->StepFrame(0.01);
    EXPECT_NEAR(enemy->transform().Position().x, 8.0f - 12.0f * 0.01f, 1e-4f) << "walks back at 12";
    // Back on the stage it is set up to fight.
    h->RunUntil([&] { return enemy->unitState != State::RunToStage; }, 2.0);
    // From 7.88 to the edge at 5.5 takes about 0.2 s at that speed, well within the 2 s allowed.
    EXPECT_TRUE(enemy->onStage);
    EXPECT_LE(enemy->transform().Position().x, 5.5f);
}

// Bomb stands for bare hands here: it is also the value a unit is left with after it throws its
// weapon.
struct KillCase {
    HandWeaponEnum held;
    int deadRoll; // the victim's death routine: 0 DieState first, 1 FlyAway first
    State attackerAfter;
};

TEST_F(UnitStates, KillingHitSendsVictimFlyingAndBareHandsKick) {
    const KillCase cases[] = {{HandWeaponEnum::Bomb, 0, State::FlyKick},
                              {HandWeaponEnum::Bomb, 1, State::FlyKick},
                              {HandWeaponEnum::Slash, 0, State::Slash},
                              {HandWeaponEnum::Shoot, 1, State::Shoot}};
    for (const KillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << static_cast<int>(c.held) << " roll " << c.deadRoll);
        UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10});
        // The victim has 5 health against a blow of 10, so the first hit kills.
        UnitBehavior* victim = MakeUnit({UnitSide::Enemy, {1, 0, 0}, 5, 10});
        hero->handWeapon = c.held;
        // The attacker starts in the state that fits its weapon, so an armed attacker is expected
        // to stay where it was and only the bare-handed one to change to FlyKick.
        hero->SetUnitState(hero->AttackStateForHandWeapon());
        hero->randomUnit = 0;
        // The forced numbers are used up in the order in which the code draws them. Another draw
        // added before the death routine's would take the second number and change the case.
        h->ForceNextInts({5, c.deadRoll}); // the hit sound, then the death routine's pick
        // Called directly, so the whole chain from the hit to the victim's state and the referee's
        // list is complete when it returns.
        hero->FireBullet();
        EXPECT_EQ(victim->unitState, State::FlyAway);
        EXPECT_LE(Stats(victim).health, 0);
        EXPECT_FALSE(victim->onStage);
        EXPECT_EQ(victim->unitSide, UnitSide::None) << "left the referee's list";
        EXPECT_TRUE(Referee().enemies.empty());
        EXPECT_EQ(victim->enemyKnockPos, hero->transform().Position());
        EXPECT_EQ(hero->unitState, c.attackerAfter);
        // Numbers left unused would otherwise be drawn by the next case.
        engine::Random::Global().ClearForced();
        // Clearing the heroes makes the next hero index 0 again; the victim has already left its
        // list by dying.
        Referee().DisableAndClearPlayers();
    }
}

TEST_F(UnitStates, NonLethalHitKnocksByChanceButNeverTauntingOrBosses) {
    // Chances of 100 and 0 take the luck out of the knock, and 1000 health against damage 10 makes
    // sure that the target survives.
    struct Case {
        const char* name;
        int percent;
        bool boss;
        State targetState;
        bool knocked;
    } cases[] = {{"always", 100, false, State::Run, true},
                 {"never", 0, false, State::Run, false},
                 {"taunting", 100, false, State::Taunt, false},
                 {"throwing", 100, false, State::ThrowWeapon, false},
                 {"boss", 100, true, State::Run, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10});
        UnitBehavior* target = MakeUnit({UnitSide::Enemy, {1, 0, 0}, 1000, 10, true, false, c.boss});
        // Only the label is written. Going through SetUnitState would run the state's entry, which
        // may move the unit on to another state.
        target->unitState = c.targetState;
        hero->knockEnemyPercent = c.percent;
        hero->randomUnit = 0;
        hero->FireBullet();
        EXPECT_EQ(target->unitState == State::KnockBack, c.knocked);
        if (c.knocked) {
            EXPECT_EQ(target->enemyKnockPos, hero->transform().Position());
        }
        EXPECT_EQ(hero->unitState, State::Idle) << "a hit that does not kill leaves the attacker alone";
        // Both lists are emptied because this target is still alive, and the next pair has to be
        // index 0 on each side.
        Referee().DisableAndClearPlayers();
        Referee().DisableAndClearEnemies();
    }
}

// All units have damage 1 and plenty of health, so nobody dies and only the timer decides what a
// blow does.
TEST_F(UnitStates, BossShockWaveAfterNineSecondsOfFighting) {
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 1000, 1});
    UnitBehavior* far = MakeUnit({UnitSide::Player, {-3, 0, 2}, 1000, 1});
    UnitBehavior* boss = MakeUnit({UnitSide::Enemy, {1, 0, 0}, 50, 1, true, false, true});
    EXPECT_FLOAT_EQ(Stats(boss).health, 500) << "a boss gets ten times the health";
    int waves = 0;
    // Counts the event itself, since the heroes' states alone would not show how many times the
    // wave was sent.
    UnitEvent::Instance()->OnKnockBackAllPlayers.Add(engine::ListenerKey::Custom(this, 1),
                                                     [&](glm::vec3) { ++waves; });
    boss->randomUnit = 0;
    // 8.5 s is short of nine and 8.5 + 0.6 = 9.1 s is past it. The wave comes with a blow, not by
    // itself, so FireBullet is called at each point.
    h->AdvanceGameTime(8.5);
    boss->FireBullet();
    EXPECT_EQ(waves, 0) << "not yet nine seconds";
    h->AdvanceGameTime(0.6);
    boss->FireBullet();
    EXPECT_EQ(waves, 1);
    EXPECT_EQ(hero->unitState, State::KnockBack);
    EXPECT_EQ(far->unitState, State::KnockBack) << "every hero on stage";
    EXPECT_EQ(far->enemyKnockPos, boss->transform().Position());
    // Struck straight after the wave, so a timer that was not set back would send a second one.
    boss->FireBullet();
    EXPECT_EQ(waves, 1) << "the timer starts again";
}

TEST_F(UnitStates, BadTargetIndexFallsBackByOwnState) {
    struct Case {
        // own is the state the unit believes it is in when it finds its target gone; after is what
        // the check leaves it in. A unit already dying must end in Death and not be sent back to
        // Idle.
        State own;
        State after;
    } cases[] = {{State::Run, State::Idle},
                 {State::Attack, State::Idle},
                 {State::FlyAway, State::Death},
                 {State::Death, State::Death}};
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}});
    for (int i = 0; i < 3; ++i)
        MakeUnit({UnitSide::Enemy, {1.0f + static_cast<float>(i), 0, 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.own));
        hero->SetUnitState(RunState::Instance());
        // The label is set past the state machine, so the states FlyAway and Death can be tried on
        // a living unit without running their entry.
        hero->unitState = c.own;
        // Three enemies have the indices 0 to 2, so 3 is the first index past the end.
        hero->randomUnit = 3;
        EXPECT_TRUE(hero->IsTargetDie());
        EXPECT_EQ(hero->unitState, c.after);
        // Without a valid target the position is the zero vector and the list is not read out of
        // range.
        EXPECT_EQ(hero->GetTargetPos2(), engine::Vec2(0.0f));
    }
}

TEST_F(UnitStates, WeaponHolderWinsAtOnceWhenItsLastOpponentDies) {
    UnitBehavior* holder = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10});
    UnitBehavior* bare = MakeUnit({UnitSide::Player, {0, 0, 1}, 100, 10});
    MakeUnit({UnitSide::Enemy, {0.8f, 0, 0.5f}, 5, 1});
    holder->handWeapon = HandWeaponEnum::Slash;
    holder->SetUnitState(SlashState::Instance());
    bare->SetUnitState(AttackState::Instance());
    // Both aim at the same enemy, which stands about 0.94 from each of them and so well inside the
    // stopping distance of 3. Only the weapon tells the two apart.
    holder->randomUnit = bare->randomUnit = 0;
    holder->agent->stoppingDistance = bare->agent->stoppingDistance = 3;
    holder->FireBullet();
    ASSERT_TRUE(Referee().enemies.empty());
    // The blow itself leaves the holder in Slash; the win is noticed in its next frame update.
    EXPECT_EQ(holder->unitState, State::Slash);
    h->StepFrame();
    EXPECT_EQ(holder->unitState, State::Win);
    EXPECT_EQ(bare->unitState, State::Idle) << "bare hands wait for the win event";
}

// Weapon time is looked at in two places, and both are tried: on entry, where Slash and Smash turn
// into a throw when it is used up, and during the state, which is where Shoot notices it.
TEST_F(UnitStates, HeldWeaponStatesAndTheWeaponTime) {
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}});
    MakeUnit({UnitSide::Enemy, {1, 0, 0}});
    struct Case {
        HandWeaponEnum held;
        bool timeUsedUp;
        State after;
    } cases[] = {{HandWeaponEnum::Slash, false, State::Slash},
                 {HandWeaponEnum::Slash, true, State::ThrowWeapon},
                 {HandWeaponEnum::Smash, false, State::Smash},
                 {HandWeaponEnum::Smash, true, State::ThrowWeapon},
                 {HandWeaponEnum::Shoot, true, State::Shoot}};
    for (const auto& c : cases) {
        hero->SetUnitState(IdleState::Instance());
        hero->handWeapon = c.held;
        // Equal to the maximum already counts as used up.
        hero->weaponTime = c.timeUsedUp ? hero->weaponTimeMax : 0;
        hero->SetUnitState(hero->AttackStateForHandWeapon());
        EXPECT_EQ(hero->unitState, c.after) << static_cast<int>(c.held) << " used up " << c.timeUsedUp;
        if (c.after == State::ThrowWeapon) {
            // A throw empties the hand and sets the time back, so the next weapon starts with its
            // full time.
            EXPECT_EQ(hero->handWeapon, HandWeaponEnum::Bomb);
            EXPECT_EQ(hero->weaponTime, 0);
        }
    }
    // In the state the time runs only while fighting, and its end throws the weapon.
    hero->SetUnitState(IdleState::Instance());
    hero->handWeapon = HandWeaponEnum::Shoot;
    // Only 0.05 s are left, which the five frames below are enough to use up.
    hero->weaponTime = hero->weaponTimeMax - 0.05f;
    // The enemy stands at distance 1, so a range of 3 keeps the hero fighting and the time
    // running.
    hero->agent->stoppingDistance = 3;
    hero->randomUnit = 0;
    hero->SetUnitState(ShootState::Instance());
    h->StepFrames(5);
    EXPECT_EQ(hero->unitState, State::ThrowWeapon);
    EXPECT_EQ(hero->handWeapon, HandWeaponEnum::Bomb);
}

TEST_F(UnitStates, PickedUpWeaponSetsTheRangeItFightsAt) {
    struct Case {
        int weaponType;
        HandWeaponEnum held;
        // A pointer to member, so each row names the field of UnitInformation that its range has
        // to come from.
        float UnitInformation::*range;
    } cases[] = {{0, HandWeaponEnum::Smash, &UnitInformation::meleeWeaponRange},
                 {2, HandWeaponEnum::Slash, &UnitInformation::meleeWeaponRange},
                 {3, HandWeaponEnum::Shoot, &UnitInformation::shootRange}};
    for (const auto& c : cases) {
        UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10});
        // A factor other than 1 makes a range that was set without it show up.
        hero->stopFactor = 1.5f;
        hero->SetUnitState(RunState::Instance());
        FieldHandWeapon w;
        w.weaponType = c.weaponType;
        w.idThrow = 2;
        w.levelThrow = 3;
        w.level = 3;
        w.totalDamage = 0.5f;
        hero->PickUpHandWeapon(w);
        EXPECT_EQ(hero->handWeapon, c.held);
        // The member access binds before the multiplication, so this is the unit's own range for
        // the weapon times 1.5.
        EXPECT_FLOAT_EQ(hero->agent->stoppingDistance, hero->infor->*c.range * 1.5f);
        // totalDamage is a fraction of the unit's damage: 10 + 0.5 x 10 = 15.
        EXPECT_FLOAT_EQ(Stats(hero).damage, 15) << "damage + fraction x damage";
        EXPECT_EQ(hero->m_IdThrow, 2);
        EXPECT_EQ(hero->weaponLevel, 3);
        EXPECT_EQ(hero->unitState, State::RunAttackByWeapon);
        Referee().DisableAndClearPlayers();
    }
}

TEST_F(UnitStates, LivingUnitToldToFlyAwayRecoversAtOnce) {
    // Both units keep their full health. The one at 2 is inside the stage and can fight on, the
    // one at 7 is outside and has to walk back first.
    UnitBehavior* inside = MakeUnit({UnitSide::Enemy, {2, 0, 0}});
    UnitBehavior* outside = MakeUnit({UnitSide::Enemy, {7, 0, 0}});
    MakeUnit({UnitSide::Player, {0, 0, 0}});
    inside->SetUnitState(FlyAway::Instance());
    outside->SetUnitState(FlyAway::Instance());
    // No frame is stepped in between, so the way out of FlyAway is taken while the state is being
    // entered.
    EXPECT_EQ(inside->unitState, State::Run);
    EXPECT_TRUE(inside->onStage);
    EXPECT_EQ(outside->unitState, State::RunToStage);
    EXPECT_FALSE(outside->onStage);
}

// States that only an animation can end: the shipped body controller and the forwarder end each.
TEST_F(UnitStates, EveryAnimationEndedStateEnds) {
    // dead tells which end is expected: a living unit returns to Run, a dead one is put away.
    struct Case {
        const char* name;
        IState<UnitBehavior>* enter;
        bool dead;
    } cases[] = {{"KnockBack", KnockBack::Instance(), false},
                 {"KnockBackDie", KnockBackDie::Instance(), false},
                 {"ThrowWeapon", ThrowWeaponState::Instance(), false},
                 {"FlyAway", FlyAway::Instance(), true},
                 {"Die", DieState::Instance(), true}};
    MakeUnit({UnitSide::Enemy, {4, 0, 4}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10, true, true});
        // One frame lets the new unit and its animator start before the state is forced on it.
        h->StepFrame();
        // Health is written directly and not taken by a hit, so the state under test is entered by
        // the next line and not chosen by the death routine.
        if (c.dead) Stats(hero).health = 0;
        hero->SetUnitState(c.enter);
        // Read back after entering, because entering may lead to another state than the one asked
        // for.
        const State entered = hero->unitState;
        bool ended = h->RunUntil(
            [&] {
                // Changing to Death does not count as an end, since a dying unit can pass through
                // it: going from FlyAway to Death keeps waiting until the object is inactive.
                return !hero->IsActive() || (hero->unitState != entered && hero->unitState != State::Death);
            },
            4.0);
        EXPECT_TRUE(ended) << "still " << ToString(hero->unitState);
        if (c.dead) {
            EXPECT_FALSE(hero->IsActive()) << "the death animation puts it away";
        } else {
            EXPECT_EQ(hero->unitState, State::Run);
        }
        Referee().DisableAndClearPlayers();
    }
}

// Each hook is built by hand and given its unit, so the jobs run without an animator. Every hero
// starts in Attack, so an expected Attack means that the job leaves the state alone, and where a
// job is tried on a dead unit too, that unit has to end in Death.
TEST_F(UnitStates, HookJobsByFuncIndex) {
    struct Case {
        FuncIndex job;
        bool alive;
        State after; // InActive: the unit's object is put away
        // Whether the job also lands a blow on the target.
        bool hits = false;
    } cases[] = {{FuncIndex::Attack, true, State::Attack, true},
                 {FuncIndex::Shoot, true, State::Attack, true},
                 {FuncIndex::Slash, true, State::Attack, true},
                 {FuncIndex::Die, true, State::InActive},
                 {FuncIndex::PickTarget, true, State::Attack},
                 {FuncIndex::PickTarget, false, State::Death},
                 {FuncIndex::GetUp, true, State::Run},
                 {FuncIndex::GetUp, false, State::Death},
                 {FuncIndex::SetUpOnstage, true, State::Run},
                 {FuncIndex::LastHitKick, true, State::Run},
                 {FuncIndex::ExitJumpToCorner, true, State::Attack},
                 {FuncIndex::ExitReadyToJumpCorner, true, State::Attack},
                 {FuncIndex::ThrowWeaponEnd, true, State::Run},
                 {FuncIndex::ThrowWeaponEnd, false, State::Death},
                 {FuncIndex::FixFlyAway, true, State::Run},
                 {FuncIndex::FixFlyAway, false, State::Death},
                 {FuncIndex::HandleEndAnim, true, State::Run},
                 {FuncIndex::HandleEndAnim, false, State::Death}};
    // One enemy serves all cases. It has 1000 health against blows of 10, so the three jobs that
    // hit cannot kill it.
    UnitBehavior* enemy = MakeUnit({UnitSide::Enemy, {1, 0, 0}, 1000, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "job " << static_cast<int>(c.job) << (c.alive ? " alive" : " dead"));
        UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10});
        hero->SetUnitState(AttackState::Instance());
        hero->randomUnit = 0;
        // Set after entering Attack, so the hook is the first to find the unit dead.
        if (!c.alive) Stats(hero).health = 0;
        const float before = Stats(enemy).health;
        FuncStateMachine hook(c.job);
        hook.unitBehavior = hero;
        hook.HandleFunc();
        if (c.after == State::InActive) {
            EXPECT_FALSE(hero->IsActive());
        } else {
            EXPECT_EQ(hero->unitState, c.after);
        }
        // Compared with the health just before the hook, because earlier cases have already
        // lowered it.
        EXPECT_EQ(Stats(enemy).health < before, c.hits);
        Referee().DisableAndClearPlayers();
    }
    // AnimStateMachine relabels the unit on the controller's own object only; its state machine
    // stays where it is.
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}, 100, 10, true, true});
    h->StepFrame();
    hero->SetUnitState(RunState::Instance());
    AnimStateMachine relabel(State::Flee);
    // hero->anim belongs to the animated child, which has no unit on its own object, so the label
    // stays Run.
    relabel.OnStateExit(*hero->anim, engine::HookDesc{});
    EXPECT_EQ(hero->unitState, State::Run) << "a body model's controller has no unit on its object";
    // An animator on the unit's own object gives the hook a unit to find.
    auto* own = hero->Owner().AddComponent<engine::Animator>();
    relabel.OnStateExit(*own, engine::HookDesc{});
    EXPECT_EQ(hero->unitState, State::Flee);
    // Label and state machine now differ: unitState says Flee while the machine still runs
    // RunState, so code that reads one cannot take the other for granted.
    EXPECT_EQ(hero->stateMachine.CurState(), RunState::Instance());
}

} // namespace
