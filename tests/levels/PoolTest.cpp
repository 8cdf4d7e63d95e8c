// The pools of the real game scene: growth by one, the "inactive but still sided" rule, the caps of the
// weapon and light pools, effects and bullets, and what clearing leaves alone.
#include <gtest/gtest.h>

#include "battle/UnitClass.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavAgent.h"
#include "levels/GameSceneWorld.h"

namespace {

// Exercises the pool manager of a running scene directly. The fixture starts the game before each
// test, so the unit and light pools are already filled when a test body begins, while the weapon,
// effect and bullet tests swap in their own templates and build those pools again. Checks compare
// pointers with slots of the public pool vectors, so which slot is handed out matters as much as
// whether one is.
constexpr int kBoy = static_cast<int>(UnitClass::BOY);

class Pools : public leveltest::GameSceneWorld {
protected:
    void SetUp() override {
        GameSceneWorld::SetUp();
        Start();
    }
    static engine::SceneObject* Thing(const char* name) { return engine::Templates::Create(name); }
    // Counts active objects, not slots, because clearing a pool switches its instances off and
    // keeps them in the vector.
    static int ActiveCount(const std::vector<engine::SceneObject*>& pool) {
        return static_cast<int>(
            std::count_if(pool.begin(), pool.end(), [](auto* o) { return o->ActiveSelf(); }));
    }
};

TEST_F(Pools, StartWithOneUnitPerClassAndGrowByOne) {
    ASSERT_EQ(Pool().unitPool.size(), static_cast<size_t>(kUnitClassCount));
    ASSERT_EQ(Pool().e_UnitPool.size(), static_cast<size_t>(kUnitClassCount));
    for (int c = 0; c < kUnitClassCount; ++c)
        EXPECT_EQ(Pool().unitPool[c].size(), 1u) << c;
    // All three enemies are out at the same time, so the single starting instance was joined by
    // two grown ones: 1 + 2 = 3.
    EXPECT_EQ(Pool().e_UnitPool[kBoy].size(), 3u) << "level 1's three BOY enemies grew the enemy pool";
    for (auto& pool : Pool().unitPool)
        for (UnitBehavior* u : pool) {
            EXPECT_FALSE(u->Owner().ActiveSelf());
            EXPECT_FALSE(u->agent->Enabled()) << "pooled units wait with their agent off";
            EXPECT_EQ(u->unitSide, UnitSide::None);
        }

    UnitBehavior* first = Pool().SpawnUnitWithInfo(kBoy, General().unitPos[0], true);
    EXPECT_EQ(first, Pool().unitPool[kBoy][0]) << "the oldest free instance first";
    // The first unit is still out, so no free instance is left and the pool has to grow by one,
    // which lands at index 1.
    UnitBehavior* second = Pool().SpawnUnitWithInfo(kBoy, General().unitPos[1], true);
    ASSERT_EQ(Pool().unitPool[kBoy].size(), 2u);
    EXPECT_EQ(second, Pool().unitPool[kBoy][1]) << "the grown instance is handed out";
    EXPECT_NE(first, second);
}

// An instance is free only when it is inactive and its side is None. Handing out one that still
// has a side would give the referee and the pool the same unit at once.
TEST_F(Pools, AnInactiveUnitThatStillHasASideIsNotFree) {
    UnitBehavior* u = Pool().unitPool[kBoy][0];
    u->unitSide = UnitSide::Enemy; // deactivated before the referee reset its side
    UnitBehavior* taken = Pool().EnableUnit(kBoy);
    EXPECT_NE(taken, u);
    EXPECT_EQ(Pool().unitPool[kBoy].size(), 2u);
    u->unitSide = UnitSide::None;
    // Slot 0 comes before the grown slot in the search, so the very same instance has to come
    // back.
    EXPECT_EQ(Pool().EnableUnit(kBoy), u) << "free again once its side is reset";

    UnitBehavior* e = Pool().e_UnitPool[kBoy][0];
    Referee().ClearAllEnemiesDieOnstage();
    // The side is set after the stage is cleared, so nothing the clearing does to sides can undo
    // this setup.
    e->unitSide = UnitSide::Enemy;
    EXPECT_NE(Pool().EnableEnemy(kBoy), e);
}

TEST_F(Pools, ACarriedHeroComesBackToTheRootAtItsSize) {
    UnitBehavior* u = Pool().unitPool[kBoy][0];
    engine::SceneObject* carrier = h->GetScene().CreateObject("carrier");
    carrier->SetActive(false);
    u->Owner().SetParent(carrier, true);
    // The shrunken scale under an inactive parent stands for a hero left on its carrier. Taking it
    // from the pool must both detach it and restore the local scale of 2, or it would appear small
    // or stay hidden with its parent.
    u->Owner().transform().SetLocalScale(engine::Vec3(0.5f));
    EXPECT_EQ(Pool().EnableUnit(kBoy), u);
    EXPECT_EQ(u->Owner().Parent(), nullptr);
    EXPECT_TRUE(Near(u->Owner().transform().LocalScale(), engine::Vec3(2.0f)));
}

TEST_F(Pools, RangeWeaponsStopAtTwentyPerWeaponAndLevel) {
    // One weapon with two levels: index [0][1] is Sword_1, and weapon index 1 does not exist,
    // which the null check further down relies on.
    Pool().weaponTemplates = {{Thing("Sword_0"), Thing("Sword_1")}};
    Pool().CreateRangeWeaponPool();
    ASSERT_EQ(Pool().weaponPool[0][1].size(), 20u);
    engine::Quat turn = engine::math::Euler(0, 90, 0);
    for (int i = 0; i < 20; ++i) {
        // Each call passes a different z, so a repeated instance or a position that was not
        // applied shows up at its own index.
        engine::Transform* t = Pool().GetRangeWeapon(0, 1, {1.0f, 2.0f, float(i)}, turn);
        ASSERT_TRUE(t) << i;
        EXPECT_TRUE(t->Owner().ActiveSelf());
        EXPECT_TRUE(Near(t->Position(), {1.0f, 2.0f, float(i)}));
    }
    EXPECT_EQ(Pool().GetRangeWeapon(0, 1, {}, turn), nullptr) << "a 21st is refused, never grown";
    EXPECT_EQ(Pool().weaponPool[0][1].size(), 20u);
    EXPECT_TRUE(Pool().GetRangeWeapon(0, 0, {}, turn)) << "another level has its own twenty";
    EXPECT_EQ(Pool().GetRangeWeapon(1, 0, {}, turn), nullptr) << "no such weapon";
    // With the other nineteen still active, slot 7 is the only free one, so the returned transform
    // must be exactly that one.
    Pool().weaponPool[0][1][7]->SetActive(false);
    engine::Transform* again = Pool().GetRangeWeapon(0, 1, {}, turn);
    EXPECT_EQ(again, &Pool().weaponPool[0][1][7]->transform());
}

TEST_F(Pools, WithEveryLightFlyingTheLastOneIsTaken) {
    ASSERT_EQ(Pool().light.size(), 24u);
    for (auto* l : Pool().light)
        EXPECT_FALSE(l->ActiveSelf());
    EXPECT_EQ(Pool().EnableLight(), Pool().light[0]);
    // With no inactive light left, the request falls back to the last slot, index 23, even though
    // it is in use. Once slot 5 is switched off, the free slot wins over that fallback.
    for (auto* l : Pool().light)
        l->SetActive(true);
    EXPECT_EQ(Pool().EnableLight(), Pool().light[23]);
    Pool().light[5]->SetActive(false);
    EXPECT_EQ(Pool().EnableLight(), Pool().light[5]);
    EXPECT_EQ(Pool().light.size(), 24u);
}

TEST_F(Pools, EffectsAndBulletsGrowWhenAllAreOut) {
    Pool().m_VFXTypes = {Thing("Taunt")};
    Pool().m_BulletTypes = {Thing("Kunai")};
    // The scene's own effect and bullet pools are dropped so that index 0 refers to the single
    // template set above, with one instance each.
    Pool().m_VFXPool.clear();
    Pool().m_BulletPool.clear();
    Pool().CreateVFXPool(0, 1);
    Pool().CreateBulletPool(0, 1);

    engine::SceneObject* at = h->GetScene().CreateObject("at");
    at->transform().SetPosition({3.0f, 1.0f, -2.0f});
    engine::SceneObject* first = Pool().EnableVFX(0, at->transform());
    engine::SceneObject* second = Pool().EnableVFX(0, at->transform());
    ASSERT_EQ(Pool().m_VFXPool[0].size(), 2u);
    EXPECT_EQ(first, Pool().m_VFXPool[0][0]);
    EXPECT_EQ(second, Pool().m_VFXPool[0][1]);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_TRUE(Near(second->transform().Position(), {3.0f, 1.0f, -2.0f}));

    // Starts as false, so the check also fails if the set-up callback is never run.
    bool setUpInactive = false;
    engine::SceneObject* b1 =
        Pool().EnableBullet(0, [&](engine::SceneObject& o) { setUpInactive = !o.ActiveSelf(); });
    EXPECT_TRUE(setUpInactive) << "a bullet is set up before it shows";
    engine::SceneObject* b2 = Pool().EnableBullet(0);
    EXPECT_NE(b1, b2);
    EXPECT_EQ(Pool().m_BulletPool[0].size(), 2u);
}

TEST_F(Pools, ClearingLeavesUnitsAndLightsAlone) {
    Pool().m_VFXTypes = {Thing("Hit")};
    Pool().m_BulletTypes = {Thing("Coin")};
    Pool().weaponTemplates = {{Thing("Hammer_0")}};
    Pool().m_VFXPool.clear();
    Pool().m_BulletPool.clear();
    Pool().CreateVFXPool(0, 1);
    Pool().CreateBulletPool(0, 1);
    Pool().CreateRangeWeaponPool();

    UnitBehavior* hero = Pool().SpawnUnitWithInfo(kBoy, General().unitPos[0], true);
    engine::SceneObject* l = Pool().EnableLight();
    // Switched on explicitly, so the final check has a known active light that clearing could have
    // turned off.
    l->SetActive(true);
    engine::SceneObject* holder = h->GetScene().CreateObject("holder");
    engine::SceneObject* fx = Pool().EnableVFX(0, holder->transform());
    // The effect hangs under another object, as one following a unit would. Clearing has to bring
    // it back to the root, or it would share the fate of that object.
    fx->SetParent(holder, true);
    Pool().EnableBullet(0);
    Pool().GetRangeWeapon(0, 0, {}, engine::math::Identity());

    Pool().ClearAllPools();
    EXPECT_EQ(ActiveCount(Pool().m_VFXPool[0]), 0);
    EXPECT_EQ(fx->Parent(), nullptr) << "a cleared effect is detached";
    EXPECT_EQ(ActiveCount(Pool().m_BulletPool[0]), 0);
    EXPECT_EQ(ActiveCount(Pool().weaponPool[0][0]), 0);
    EXPECT_TRUE(hero->Owner().ActiveSelf());
    EXPECT_EQ(Referee().enemies.size(), 3u);
    for (UnitBehavior* e : Referee().enemies)
        EXPECT_TRUE(e->Owner().ActiveSelf());
    EXPECT_TRUE(l->ActiveSelf());
}

} // namespace
