// Cast items on a small battle field: bomb blasts, hand weapons calling heroes, bullets, the arc and the
// carrier's fall.
#include <gtest/gtest.h>

#include "battle/BattleTestWorld.h"
#include "battle/states/IdleState.h"
#include "core/EventEnums.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "inventory/DragDropWeapon.h"
#include "weapons/BombWeapon.h"
#include "weapons/Bullet.h"
#include "weapons/HandWeapon.h"
#include "weapons/MathParabola.h"

namespace {

using battletest::UnitSpec;
using engine::Vec3;

// Exercises the cast items on a bare battle field, where units and weapons are made by hand at
// chosen positions and frames are stepped explicitly. ClassifyWeaponBehaviour is what sets a
// dropped item going: a bomb starts its fuse and registers with the referee, and a hand weapon
// calls heroes to it. The referee's lists are shared between the cases of a test, so looping tests
// clear them after each pass. The arc test stands apart and checks the throwing curve as plain
// arithmetic.
TEST(MathParabola, PeaksAtHalfAndEndsAtTheEndPoint) {
    struct Case {
        Vec3 start, end;
        float h;
    } cases[] = {{{0, 2, 0}, {6, 2, -4}, 4.0f}, {{-3, 0, 1}, {3, 0, 9}, 3.0f}};
    for (const Case& c : cases) {
        // Half way, the height is the start's plus h: 2 + 4 = 6 in the first case, with x at (0 +
        // 6) / 2 = 3.
        Vec3 mid = MathParabola::ThrowByParabola(c.start, c.end, c.h, 0.5f);
        EXPECT_FLOAT_EQ(mid.y, c.start.y + c.h);
        EXPECT_FLOAT_EQ(mid.x, (c.start.x + c.end.x) / 2);
        Vec3 end = MathParabola::ThrowByParabola(c.start, c.end, c.h, 1.0f);
        EXPECT_FLOAT_EQ(end.x, c.end.x);
        EXPECT_FLOAT_EQ(end.y, c.end.y);
        EXPECT_FLOAT_EQ(end.z, c.end.z);
    }
    // Past the end the height term sinks below the end point while x and z stay put.
    Vec3 past = MathParabola::ThrowByParabola({0, 1, 0}, {4, 1, 0}, 2.0f, 1.5f);
    EXPECT_LT(past.y, 1.0f);
    // x stops at the end's 4 although 1.5 of the way would be 6.
    EXPECT_FLOAT_EQ(past.x, 4.0f);
}

class Weapons : public battletest::UnitWorld {
protected:
    BombWeapon* MakeBomb(Vec3 at, float radius = 3.0f, float fraction = 0.3f) {
        engine::SceneObject* o = h->GetScene().CreateObject("bomb");
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<BombWeapon>();
        b->weaponType = WeaponType::Bomb;
        b->radiusAttack = radius;
        // For a bomb, damage is a share of the target's current health: 0.3 takes 30 from a unit
        // with 100.
        b->damage = fraction;
        return b;
    }
    // Lands the bomb and lets its fuse run out.
    void Blow(BombWeapon* b) {
        // The battle must be running when the fuse ends, or the bomb does not go off; the 130
        // frames outlast the fuse.
        Game().gameStart = true;
        b->ClassifyWeaponBehaviour();
        h->StepFrames(130);
    }
};

TEST_F(Weapons, BombWithNobodyInRangeOnlyGoesOff) {
    // From the origin to (7, 0, 7) is about 9.9 units, well outside the blast radius of 3.
    UnitBehavior* far = MakeUnit({UnitSide::Enemy, {7, 0, 7}, 100});
    BombWeapon* bomb = MakeBomb({0, 0.2f, 0});
    Blow(bomb);
    EXPECT_FLOAT_EQ(Stats(far).health, 100.0f);
    EXPECT_FALSE(bomb->Owner().ActiveSelf()) << "the bomb is gone after its blast";
    EXPECT_TRUE(Referee().atvBombWeapon.empty());
}

TEST_F(Weapons, BombDoesNothingOnceTheBattleHasStopped) {
    UnitBehavior* near = MakeUnit({UnitSide::Enemy, {1, 0, 0}, 100});
    BombWeapon* bomb = MakeBomb({0, 0.2f, 0});
    Game().gameStart = true;
    bomb->ClassifyWeaponBehaviour();
    // The battle stops after the bomb has landed but before its fuse runs out, so the running
    // state has to be looked at when the fuse ends, not just at landing.
    Game().gameStart = false;
    h->StepFrames(130);
    EXPECT_FLOAT_EQ(Stats(near).health, 100.0f);
    EXPECT_TRUE(bomb->Owner().ActiveSelf());
    EXPECT_EQ(Referee().atvBombWeapon.size(), 1u) << "it stays registered for the referee to clear";
}

// The roll: a percent chance succeeds when it is at least a uniform integer 1 ... 100 (forced here).
TEST_F(Weapons, BombKillsOutrightAtItsChanceAndKnocksOnlyNonBosses) {
    // The rolls lie on either side of each chance: an ordinary enemy dies at 25 but not at 26, a
    // boss at 3 but not at 4.
    struct Case {
        bool boss;
        int roll;
        bool killed;
        State after;
    } cases[] = {
        {false, 25, true, State::FlyAway},
        {false, 26, false, State::KnockBack},
        {true, 3, true, State::Idle},
        {true, 4, false, State::Idle},
    };
    // A dying unit stops a later blast that reaches it, so each case has a place of its own.
    float x = -11;
    for (const Case& c : cases) {
        // The cases stand at x -6.5, -2, 2.5 and 7. Neighbours are 4.5 apart, more than the radius
        // of 3, so one blast cannot reach another case's place.
        x += 4.5f;
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " roll " << c.roll);
        // Out of reach, so the blast does not end the battle under the test.
        MakeUnit({UnitSide::Enemy, {7, 0, 7}, 100});
        MakeUnit({UnitSide::Player, {-7, 0, -7}, 100});
        UnitBehavior* enemy = MakeUnit({UnitSide::Enemy, {x, 0, 0}, 100, 10, true, false, c.boss});
        enemy->SetUnitState(IdleState::Instance());
        BombWeapon* bomb = MakeBomb({x, 0.2f, -1});
        Game().gameStart = true;
        bomb->ClassifyWeaponBehaviour();
        const float before = Stats(enemy).health;
        // The roll is forced right before the blast so that no other draw uses it up, and cleared
        // right after because the generator is global.
        engine::Random::Global().ForceNextInts({c.roll});
        // Calling the blast directly skips the fuse, and no frame runs before the checks, so they
        // see the state the blast itself set.
        bomb->BombExplode();
        engine::Random::Global().ClearForced();
        if (c.killed) {
            EXPECT_LE(Stats(enemy).health, 0.0f);
        } else {
            EXPECT_NEAR(Stats(enemy).health, before * 0.7f, 1e-3) << "0.3 of its current health";
        }
        if (!c.boss) {
            EXPECT_EQ(enemy->unitState, c.after);
            // The bomb's position is kept on the enemy as the point it is pushed away from,
            // including the bomb's height of 0.2.
            EXPECT_EQ(enemy->enemyKnockPos, Vec3(x, 0.2f, -1)) << "knocked from the bomb";
        } else if (!c.killed) {
            EXPECT_EQ(enemy->unitState, State::Idle) << "a boss is never knocked";
        }
        Referee().DisableAndClearEnemies();
        Referee().DisableAndClearPlayers();
    }
}

TEST_F(Weapons, BombSparesHeroes) {
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {1, 0, 0}, 100});
    // The hero is one unit away and well inside the radius, so it is the side that spares it, not
    // the distance.
    Blow(MakeBomb({0, 0.2f, 0}));
    EXPECT_FLOAT_EQ(Stats(hero).health, 100.0f);
}

TEST_F(Weapons, HandWeaponCallsAllOfFourButOnlyTheNearestThreeOfFive) {
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        std::vector<UnitBehavior*> heroes;
        for (int i = 0; i < n; ++i) {
            // The heroes stand in a line, 1.5 apart, with the first made the farthest: for five, z
            // is 7, 5.5, 4, 2.5 and 1.
            UnitBehavior* u =
                MakeUnit({UnitSide::Player, {0, 0, 1.0f + 1.5f * static_cast<float>(n - 1 - i)}});
            // Both the flag and the running state are set on every hero, so distance is the one
            // thing that tells them apart.
            u->m_CanPickWeapon = true;
            u->unitState = State::Run;
            heroes.push_back(u);
        }
        engine::SceneObject* o = h->GetScene().CreateObject("sword");
        auto* sword = o->AddComponent<HandWeapon>();
        sword->weaponType = WeaponType::Slash;
        sword->ClassifyWeaponBehaviour();
        int called = 0;
        for (UnitBehavior* u : heroes)
            called += u->unitState == State::RunToHandWeapon ? 1 : 0;
        // The number called is not simply capped at three: four heroes all go, while five send the
        // nearest three.
        EXPECT_EQ(called, n == 4 ? 4 : 3);
        if (n == 5) {
            // Listed farthest first: the last three are the nearest.
            EXPECT_NE(heroes[0]->unitState, State::RunToHandWeapon);
            EXPECT_NE(heroes[1]->unitState, State::RunToHandWeapon);
        }
        Referee().DisableAndClearPlayers();
        // The sword stays on the referee's list after the heroes are cleared, so it is removed
        // before the next pass.
        Referee().ClearHandWeaponList();
    }
}

TEST_F(Weapons, PlayerBulletPassesThroughHeroesToTheFirstEnemy) {
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 2}, 100});
    UnitBehavior* first = MakeUnit({UnitSide::Enemy, {0, 0, 5}, 100});
    UnitBehavior* second = MakeUnit({UnitSide::Enemy, {0, 0, 7}, 100});
    engine::SceneObject* o = h->GetScene().CreateObject("kunai");
    // The object stays inactive until the collider and bullet data are in place, so the bullet
    // does not start flying half set up.
    o->SetActive(false);
    o->AddComponent<engine::SphereCollider>(0.3f)->SetTrigger(true);
    auto* bullet = o->AddComponent<Bullet>();
    // The side given is the one the bullet hurts. It passes the hero at z 2, takes 25 from the
    // enemy at z 5, and is spent before it reaches the one at z 7.
    bullet->SetupBullet(BulletInfo(25.0f, {0, 0, 10}, {0, 0, 0}, UnitSide::Enemy));
    o->SetActive(true);
    h->StepFrames(60);
    EXPECT_FLOAT_EQ(Stats(hero).health, 100.0f);
    EXPECT_FLOAT_EQ(Stats(first).health, 75.0f);
    EXPECT_FLOAT_EQ(Stats(second).health, 100.0f);
    EXPECT_FALSE(bullet->IsActive());
}

TEST_F(Weapons, CarrierFallsOneUnitAFrameAndLandsJustAboveTheFloor) {
    engine::SceneObject* o = h->GetScene().CreateObject("carrier");
    o->transform().SetPosition({1, 5.5f, 2});
    auto* w = o->AddComponent<RangeWeapon>();
    w->weaponType = WeaponType::Character;
    w->StartRoutine(DragDropWeapon::DropWeapon(w, {}, o->transform().Position(), {1, 0, 2}));
    // The first height is read right after StartRoutine and is already 4.5, down from 5.5, so the
    // routine takes its first step inside that call.
    std::vector<float> heights{o->transform().Position().y};
    for (int i = 0; i < 5; ++i) {
        h->StepFrame(1.0 / 30.0);
        heights.push_back(o->transform().Position().y);
    }
    // From 0.5 another whole unit would end at -0.5, below the floor; the last step stops just
    // above it instead, and the landing flag is set.
    EXPECT_EQ(heights, (std::vector<float>{4.5f, 3.5f, 2.5f, 1.5f, 0.5f, 0.08333331f}));
    EXPECT_TRUE(w->m_Landing);
}

} // namespace
