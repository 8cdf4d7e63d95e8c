// The hero classes' abilities: the ability level chosen by prestige, and what each class does with it
// on the battle field (built by hand as the templates build them: unit, ability component, behaviour).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/AbilityConfig.h"
#include "battle/BattleTestWorld.h"
#include "battle/Boy.h"
#include "battle/Brusker.h"
#include "battle/Dollaro.h"
#include "battle/FieldHandWeapon.h"
#include "battle/Holigan.h"
#include "battle/Ninja.h"
#include "battle/Sumo.h"
#include "battle/UnitAbility.h"
#include "battle/Viking.h"
#include "battle/Warrior.h"
#include "battle/states/UnitStates.h"
#include "engine/platform/Log.h"
#include "weapons/UnitHandWeaponController.h"

namespace {

// One case: the required level and the saved prestige, with the index and percentage they must
// give.
struct IndexRow {
    int required;
    int presLv;
    int index;
    float value; // attackTwicePercent at that index
};

// The index is the prestige minus the required level, capped at the last of the five values:
// required 3 and prestige 4 give 1, while required 1 and prestige 400 give 4. Below the required
// level it goes negative without a floor, as -2 for required 3 and prestige 1, and the percentage
// is then 0.
TEST(AbilityLevel, FollowsPrestigeFromTheRequiredLevelAndStopsAtTheLastValue) {
    const IndexRow rows[] = {
        {1, 1, 0, 10}, {1, 2, 1, 15}, {1, 5, 4, 30}, {1, 400, 4, 30}, {1, 0, -1, 0},
        {3, 3, 0, 10}, {3, 4, 1, 15}, {3, 2, -1, 0}, {3, 1, -2, 0},
    };
    for (const IndexRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "required " << r.required << ", prestige " << r.presLv);
        // A fresh config for each row keeps the changed required level from reaching the next one.
        BoyAbilityConfig c = BoyAbilityConfig::BuiltIn();
        c.m_RequiredPresLevel = r.required;
        EXPECT_EQ(c.AbilityLevelAt(r.presLv), r.index);
        EXPECT_EQ(c.GetBoostedPercent(c.AbilityLevelAt(r.presLv)), r.value);
    }
}

// Runs the same checks on each config class. The lambda's argument is only a tag whose nested type
// names the class.
TEST(AbilityLevel, EveryValueOfEveryClassIsZeroBelowTheRequiredLevel) {
    ForEachAbilityConfigType([](auto type) {
        using T = typename decltype(type)::type;
        const T c = T::BuiltIn();
        SCOPED_TRACE(AbilityConfig::AssetName(T::kClass));
        EXPECT_TRUE(c.Validate().empty()) << c.Validate();
        // One level short of the requirement is the nearest case that must still count as locked.
        const int gap = c.AbilityLevelAt(c.m_RequiredPresLevel - 1);
        EXPECT_LT(gap, 0);
        // Each getter is called on each class, including those its ability has no use for, so a
        // class that returns a stray value for another's ability fails. The casts let the integer
        // getters share the array.
        const float values[] = {c.GetBoostedDamage(gap),         c.GetBoostedHealth(gap),
                                c.GetBoostedPercent(gap),        static_cast<float>(c.GetGunIndex(gap)),
                                c.GetKnockBackTime(gap),         c.GetHpThresGoldToBoostDamage(gap),
                                c.GetSumoTauntWaitingTime(gap),  static_cast<float>(c.GetKunaiNumber(gap)),
                                c.GetDollaroRainDmgPercent(gap), c.GetDollaroRainTimePercent(gap)};
        for (float v : values)
            EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(c.GetCountAbilityNumber(), 5);
    });
}

TEST(AbilityLevel, TheShippedFilesHoldTheShippedValuesAndDescribeThemselves) {
    const std::pair<UnitClass, const char*> rows[] = {
        {UnitClass::BOY, "10% punch twice a time"},
        {UnitClass::BRUSKER, "All weapons transform to be a gun!!!"},
        {UnitClass::WARRIOR, "Boost hero's damge by 20% and health by 20%"},
        {UnitClass::NINJA, "Throw 2 shurikens to enemy"},
        {UnitClass::SUMO, "Taunt enemy each 12 seconds to attract them attack it self"},
        {UnitClass::VIKING, "Boost damage by 50% when health below 30%"},
        {UnitClass::DOLLARO, "Each 10 seconds cast money rain and boost damage"},
        {UnitClass::HOLIGAN, "Knockout enemy each 8 seconds"},
    };
    // Unloading first makes the lookups below start from nothing loaded, and clearing the log
    // limits the warning check to what they write.
    AbilityConfig::Unload();
    engine::Log::ClearLines();
    for (auto [c, text] : rows) {
        // No save is open: the description is the one at the required level.
        EXPECT_EQ(AbilityConfig::Of(c).GetDescription(), text);
        EXPECT_EQ(AbilityConfig::Of(c).m_UnitClass, c);
    }
    // Texts and classes could match and a lookup still have complained, so any warning fails the
    // test and prints its line.
    for (const auto& line : engine::Log::Lines())
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    // Leaves no config loaded for the tests that run after this one.
    AbilityConfig::Unload();
}

// Heroes come from MakeHero and opponents from Enemy. A test that loops over rows switches its
// hero off and clears the referee's lists after each row, so that the next row does not meet
// leftovers.
class Abilities : public battletest::UnitWorld {
protected:
    // A hero of class c at saved prestige presLv, as the template and the spawner leave it; `before`
    // adds parts (children) before the first activation.
    template <class U, class B, class A>
    B* MakeHero(UnitClass c, int presLv, const AbilityConfig& config, engine::Vec3 pos = engine::Vec3(0.0f),
                const std::function<void(engine::SceneObject&, B&)>& before = {}) {
        // Stored before the hero is activated, because the ability takes its level from the saved
        // prestige.
        DataManager::Instance()->unitData->unitLvData[static_cast<size_t>(c)].presLv = presLv;
        engine::SceneObject* o = h->GetScene().CreateObject("hero");
        // Kept inactive while parts are added, so that nothing starts before unit, ability and
        // behaviour are all present and wired.
        o->SetActive(false);
        auto* rb = o->AddComponent<engine::RigidBody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        o->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        o->AddComponent<engine::NavAgent>()->speed = 3.5f;
        U* unit = o->AddComponent<U>();
        unit->unitClass = c;
        unit->infor = &UnitInformation::Of(c);
        A* ability = o->AddComponent<A>();
        // Held by address, so the caller's config must stay alive while the hero is in use.
        ability->m_AbilityConfig = &config;
        B* b = o->AddComponent<B>();
        b->infor = unit->infor;
        // Last chance to add children or set references that activation will look for.
        if (before) before(*o, *b);
        o->transform().SetPosition(pos);
        // The first activation stands for the template's; the object then goes off and on again
        // with its side set, as a spawned hero would.
        o->SetActive(true);
        o->SetActive(false);
        b->unitSide = UnitSide::Player;
        o->SetActive(true);
        // Set after the last activation, so that the tests count from 100 health and 10 damage
        // whatever enabling did to them.
        unit->health = 100;
        unit->m_MaxHealth = 100;
        unit->damage = 10;
        // The order of these calls decides the hero's index in players, which the Sumo test relies
        // on.
        Referee().AddPlayer(b);
        b->onStage = true;
        b->agent->SetEnabled(true);
        return b;
    }

    // Deals no damage itself, and its default 1000 health outlasts the ten-point hits used here.
    UnitBehavior* Enemy(engine::Vec3 pos, float health = 1000, bool boss = false) {
        battletest::UnitSpec s;
        s.side = UnitSide::Enemy;
        s.pos = pos;
        s.health = health;
        s.damage = 0;
        s.boss = boss;
        return MakeUnit(s);
    }
};

// Prestige 9 shows the cap, giving index 4 and 30 %, and prestige 0 the locked state, giving -1
// and 0.
TEST_F(Abilities, TheComponentTakesTheValueOfTheSavedPrestige) {
    const BoyAbilityConfig config = BoyAbilityConfig::BuiltIn();
    for (auto [presLv, gap, percent] :
         {std::tuple{1, 0, 10.0f}, {2, 1, 15.0f}, {9, 4, 30.0f}, {0, -1, 0.0f}}) {
        // A new hero for each row, since the value is taken when the hero is activated. The level,
        // the component's percentage and the behaviour's own copy must all agree.
        auto* b = MakeHero<Boy, BoyBehavior, BoyAbility>(UnitClass::BOY, presLv, config);
        EXPECT_EQ(b->m_BoyAbility->m_Gap, gap) << "prestige " << presLv;
        EXPECT_EQ(b->m_BoyAbility->attackTwice, percent) << "prestige " << presLv;
        EXPECT_EQ(b->m_AttackTwicePercent, percent) << "prestige " << presLv;
        // Retires this hero and empties the list so that the next row starts with its own hero
        // alone.
        b->Owner().SetActive(false);
        Referee().players.clear();
    }
}

// Ten hits of 10 must leave the enemy at 900 without the ability and at 800 with it, where each
// hit lands twice.
TEST_F(Abilities, ABoyBelowTheRequiredLevelNeverPunchesTwice) {
    BoyAbilityConfig config = BoyAbilityConfig::BuiltIn();
    // A certain second punch takes chance out of the test. With one entry, prestige 1 reads index
    // 0, which is also the last.
    config.attackTwicePercent = {100};
    for (auto [presLv, perHit] : {std::pair{0, 10.0f}, {1, 20.0f}}) {
        auto* b = MakeHero<Boy, BoyBehavior, BoyAbility>(UnitClass::BOY, presLv, config);
        // Whatever the chance holds.
        b->m_AttackTwicePercent = 100;
        UnitBehavior* e = Enemy({0, 0, 1});
        for (int i = 0; i < 10; ++i)
            b->ApplyDamageToTargetLogic(*e);
        EXPECT_FLOAT_EQ(e->Health(), 1000 - 10 * perHit) << "prestige " << presLv;
    }
}

// The ability changes the model shown, the way of fighting and the range, but not the weapon that
// is thrown afterwards.
TEST_F(Abilities, BruskerWithTheAbilityShowsAGunForASwordAndThrowsTheSword) {
    struct Row {
        int presLv;
        int shownModel;
        HandWeaponEnum fightsWith;
    };
    const BruskerAbilityConfig config = BruskerAbilityConfig::BuiltIn(); // gun model 9 at prestige 1
    // The same level 3 sword is picked up in both rows. With the ability, gun model 9 replaces it
    // and the hero shoots; without it, model 3 shows and the hero slashes.
    for (const Row& r : {Row{1, 9, HandWeaponEnum::Shoot}, Row{0, 3, HandWeaponEnum::Slash}}) {
        SCOPED_TRACE(testing::Message() << "prestige " << r.presLv);
        UnitHandWeaponController* hand = nullptr;
        auto* b = MakeHero<Brusker, BruskerBehaviour, BruskerAbility>(
            UnitClass::BRUSKER, r.presLv, config, engine::Vec3(0.0f),
            [&hand](engine::SceneObject& o, BruskerBehaviour&) {
                // Built in the hook so that the holder and its models exist before the hero is
                // first activated. The name is the one the weapon templates use for this
                // container.
                engine::SceneObject* holder = o.CreateChild("go_AllWeapons");
                hand = holder->AddComponent<UnitHandWeaponController>();
                // Twenty models cover both indices, 3 and 9, and leave plenty of others that must
                // stay hidden.
                for (int i = 0; i < 20; ++i) {
                    engine::SceneObject* m = holder->CreateChild("weapon_" + std::to_string(i));
                    m->SetActive(false);
                    hand->weaponGOs.emplace_back(m);
                }
            });
        Enemy({0, 0, 1});
        // The thrown id 7 and level 2 differ from the model level 3, so a mix-up between the
        // fields would show.
        FieldHandWeapon sword;
        sword.idThrow = 7;
        sword.levelThrow = 2;
        sword.level = 3;
        sword.weaponType = 2; // Slash
        b->PickUpHandWeapon(sword);
        // Goes through all the models, so a sword left visible beside the gun fails too.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(hand->weaponGOs[i]->ActiveSelf(), i == r.shownModel) << "model " << i;
        EXPECT_EQ(b->handWeapon, r.fightsWith);
        // The stopping distance must follow the weapon the hero fights with, not the one it picked
        // up.
        const float range =
            r.fightsWith == HandWeaponEnum::Shoot ? b->infor->shootRange : b->infor->meleeWeaponRange;
        EXPECT_FLOAT_EQ(b->agent->stoppingDistance, range * b->stopFactor);

        // Time is up: the weapon picked up is the one thrown.
        b->SetUnitState(b->AttackStateForHandWeapon());
        // Puts the timer at its limit so that one state update brings on the throw without waiting
        // out the time.
        b->weaponTime = b->weaponTimeMax;
        b->stateMachine.ExecuteStateUpdate();
        EXPECT_EQ(b->unitState, State::ThrowWeapon);
        // Both rows expect the sword's own values, even where a gun was shown.
        EXPECT_EQ(b->m_IdThrow, 7);
        EXPECT_EQ(b->m_LevelThrow, 2);
        // Ending the throw must hide whichever model was on show, the gun as well as the sword.
        b->ThrowWeaponStateEnd();
        EXPECT_FALSE(hand->weaponGOs[static_cast<size_t>(r.shownModel)]->ActiveSelf());
        b->Owner().SetActive(false);
        Referee().players.clear();
        Referee().enemies.clear();
    }
}

// Waiting time counts before the fight, but the boost is held back until the fight runs, and then
// comes once.
TEST_F(Abilities, AWarriorThatWaitedBoostsOnItsFirstFightingFrameOnce) {
    const WarriorAbilityConfig config = WarriorAbilityConfig::BuiltIn(); // 5 s, x1.3, +20 % and +20 %
    for (auto [presLv, boosts] : {std::pair{1, true}, {0, false}}) {
        SCOPED_TRACE(testing::Message() << "prestige " << presLv);
        engine::SceneObject* scale = nullptr;
        auto* b = MakeHero<Warrior, WarriorBehaviour, WarriorAbility>(
            UnitClass::WARRIOR, presLv, config, engine::Vec3(0.0f),
            [&scale](engine::SceneObject& o, WarriorBehaviour& w) {
                scale = o.CreateChild("BossScalePoint");
                // Gives the behaviour the object it enlarges; its scale is checked below.
                w.tf_BossScalePoint = scale;
            });
        Game().gameStart = false;
        // Recomputes the stats, so the values to compare with are read only after this call.
        b->unit->SetupDmgAndHealthFormula(1, 1);
        const float damage = b->unit->damage, health = b->unit->health, full = b->unit->m_MaxHealth;
        // Six seconds is past the five-second wait, so only the stopped game can be holding the
        // boost back.
        h->AdvanceGameTime(6.0);
        EXPECT_EQ(b->unit->damage, damage) << "no boost before the fight";
        Game().gameStart = true;
        // A single frame is enough because the wait is already over.
        h->StepFrame();
        EXPECT_FLOAT_EQ(b->unit->damage, boosts ? damage * 1.2f : damage);
        EXPECT_FLOAT_EQ(b->unit->health, boosts ? health * 1.2f : health);
        // Only current health grows by 20 %; the maximum stays where it was.
        EXPECT_EQ(b->unit->m_MaxHealth, full);
        EXPECT_FLOAT_EQ(scale->transform().LocalScale().x, boosts ? 1.3f : 1.0f);
        // Twice the wait again must not stack a second boost, which would give 1.44 times the
        // damage instead of 1.2.
        h->AdvanceGameTime(10.0);
        EXPECT_FLOAT_EQ(b->unit->damage, boosts ? damage * 1.2f : damage) << "once per enable";
        Game().gameStart = false;
        b->Owner().SetActive(false);
        Referee().players.clear();
    }
}

// Damage goes from 10 to 15 on the hit that brings health to 30 or less, and later hits must not
// raise it further.
TEST_F(Abilities, AVikingRagesOnceWhenAHitTakesItToTheThreshold) {
    // Each entry of damageAfter is the damage expected after the hit at the same index, so the two
    // lists must be equally long.
    struct Row {
        int presLv;
        std::vector<float> hits;
        std::vector<float> damageAfter;
    };
    const VikingAbilityConfig config = VikingAbilityConfig::BuiltIn(); // at 30 %, +50 %
    // Hits of 60 and 10 leave 40, then exactly 30, and only the second one triggers, so the
    // threshold itself counts. In the last row health falls to 20 and then 5 without effect,
    // because prestige 0 is below the required level.
    const Row rows[] = {
        {1, {80, 5, 5}, {15, 15, 15}},
        {1, {60, 10, 5}, {10, 15, 15}},
        {1, {70}, {15}},
        {0, {80, 15}, {10, 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "prestige " << r.presLv << ", first hit " << r.hits[0]);
        auto* b = MakeHero<Viking, VikingBehaviour, VikingAbility>(UnitClass::VIKING, r.presLv, config);
        for (size_t i = 0; i < r.hits.size(); ++i) {
            b->unit->DecreaseHealth(r.hits[i]);
            EXPECT_FLOAT_EQ(b->unit->damage, r.damageAfter[i]) << "after hit " << i;
        }
        b->Owner().SetActive(false);
        Referee().players.clear();
    }
    // A new life rages again.
    auto* b = MakeHero<Viking, VikingBehaviour, VikingAbility>(UnitClass::VIKING, 1, config);
    b->unit->DecreaseHealth(80);
    // Switching the hero off and on starts the new life and must make the rage available again.
    b->Owner().SetActive(false);
    b->Owner().SetActive(true);
    b->unit->health = 100;
    // Without this reset, a damage of 15 left from the first life could pass for a second rage.
    b->unit->damage = 10;
    b->unit->DecreaseHealth(80);
    EXPECT_FLOAT_EQ(b->unit->damage, 15);
}

// The fan holds the ability's number plus one. In these rows the even numbers start at the second
// gap entry and 1 starts at the first: 2 uses 20, 30 and 40, while 1 uses 10 and 20.
TEST_F(Abilities, ANinjaThrowsOneMoreKunaiThanItsNumberFromTheGapEntries) {
    struct Row {
        int presLv;
        int kunaiNumber;
        std::vector<float> offsets; // from gap entries [10, 20, 30, 40, 50, 60]
    };
    const Row rows[] = {
        {1, 2, {20, 30, 40}},
        {1, 1, {10, 20}},
        {1, 4, {20, 30, 40, 50, 60}},
        {0, 2, {20}}, // below the required level the number is 0: one kunai
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "m_KunaiNumber " << r.kunaiNumber << ", prestige " << r.presLv);
        NinjaAbilityConfig config = NinjaAbilityConfig::BuiltIn();
        // A single entry, so prestige 1 reads it at index 0.
        config.m_KunaiNumber = {r.kunaiNumber};
        auto* b =
            MakeHero<Ninja, NinjaBehaviour, NinjaAbility>(UnitClass::NINJA, r.presLv, config, {1, 0, -2});
        // No two entries are alike, so an offset tells which entry it came from.
        b->m_KunaiGapDistance = {10, 20, 30, 40, 50, 60};
        const engine::Vec3 target(0, 0, 4);
        std::vector<BulletInfo> fan = b->KunaiFan(target);
        // Stops here on a wrong count, since the loop indexes offsets by the fan's size.
        ASSERT_EQ(fan.size(), r.offsets.size());
        for (size_t k = 0; k < fan.size(); ++k) {
            // The spread runs along world x only. The ninja stands to one side of the target, so a
            // spread measured across the line of throw would give other points.
            EXPECT_EQ(fan[k].m_TargetTf, target + engine::Vec3(r.offsets[k], 0, 0)) << "kunai " << k;
            EXPECT_EQ(fan[k].m_OriginPos, engine::Vec3(1, 0, -2));
            // Each kunai carries the full 10 damage; it is not shared out among the fan.
            EXPECT_EQ(fan[k].m_Damage, 10);
            EXPECT_EQ(fan[k].m_UnitTargetType, UnitSide::Enemy);
        }
        b->Owner().SetActive(false);
        Referee().players.clear();
    }
}

// Checks the rain's layout first, then when it may be cast.
TEST_F(Abilities, DollarosRainFallsOnNinePointsTwoApartFromThirteenAbove) {
    const DollaroAbilityConfig config = DollaroAbilityConfig::BuiltIn(); // +50 %, every 10 s
    auto* b = MakeHero<Dollaro, DollaroBehaviour, DollaroAbility>(UnitClass::DOLLARO, 1, config);
    const engine::Vec3 p(3, 0, -1);
    std::vector<BulletInfo> rain = b->MoneyRain(p);
    ASSERT_EQ(rain.size(), 9u);
    // A set ignores the order of the bills, and a repeated point would leave it short of nine.
    std::set<std::pair<float, float>> points;
    for (const BulletInfo& bill : rain) {
        const engine::Vec3 d = bill.m_TargetTf - p;
        points.insert({d.x, d.z});
        EXPECT_EQ(d.y, 0);
        // Each bill starts straight above its own target, so it falls vertically.
        EXPECT_EQ(bill.m_OriginPos, bill.m_TargetTf + engine::Vec3(0, 13, 0));
        // The hero's 10 damage raised by the ability's 50 %.
        EXPECT_FLOAT_EQ(bill.m_Damage, 15);
        EXPECT_EQ(bill.m_UnitTargetType, UnitSide::Enemy);
    }
    std::set<std::pair<float, float>> expected;
    for (float dx : {-2.0f, 0.0f, 2.0f})
        for (float dz : {-2.0f, 0.0f, 2.0f})
            expected.insert({dx, dz});
    EXPECT_EQ(points, expected);

    // The rain comes only once charged, and charging starts again.
    Enemy({0, 0, 3});
    b->randomUnit = 0;
    // Just short of the ten seconds, so the shot must not call the rain; at exactly 10 it must.
    b->m_AbilityTime = 9.9f;
    b->FireBullet();
    EXPECT_NE(b->unitState, State::CallMoneyRain);
    b->m_AbilityTime = 10;
    b->FireBullet();
    EXPECT_EQ(b->unitState, State::CallMoneyRain);
    // The timer returns to 0 in the call that starts the rain.
    EXPECT_EQ(b->m_AbilityTime, 0);
}

// The charge is kept when the target cannot be knocked, so that it remains for a later hit.
TEST_F(Abilities, AHoligansKnockoutIsSpentOnlyOnAValidTarget) {
    struct Row {
        const char* what;
        State targetState;
        bool boss;
        bool charged;
        int presLv;
        bool spent;
    };
    // Each refused row differs from the first in one field only, so a failure points to the
    // condition that broke.
    const Row rows[] = {
        {"a running enemy", State::Run, false, true, 1, true},
        {"an attacking enemy", State::Attack, false, true, 1, true},
        {"a thrower", State::ThrowWeapon, false, true, 1, false},
        {"a taunter", State::Taunt, false, true, 1, false},
        {"one already knocked", State::KnockBack, false, true, 1, false},
        {"a boss", State::Run, true, true, 1, false},
        {"not charged", State::Run, false, false, 1, false},
        {"below the required level", State::Run, false, true, 0, false},
    };
    const HoliganAbilityConfig config = HoliganAbilityConfig::BuiltIn(); // every 8 s
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* b = MakeHero<Holigan, HoliganBehavior, HoliganAbility>(UnitClass::HOLIGAN, r.presLv, config);
        b->knockEnemyPercent = 0; // no chance knock from the common reaction
        UnitBehavior* e = Enemy({0, 0, 1}, 1000, r.boss);
        const float before = e->Health();
        // Set by hand just before the hit, so each row tests exactly the state it names.
        e->unitState = r.targetState;
        // 8.5 is past the eight-second wait and 3 is well short of it.
        b->m_KnockBackTime = r.charged ? 8.5f : 3.0f;
        b->SetTargetBehaviourAfterDamageIfAlive(*e);
        // The ordinary 10 damage lands whether or not the knockout is spent.
        EXPECT_FLOAT_EQ(e->Health(), before - 10);
        // A spent charge goes to 0, and a kept one must not change at all. For the enemy already
        // knocked this is the telling check, because its state reads KnockBack either way.
        EXPECT_EQ(b->m_KnockBackTime, r.spent ? 0.0f : (r.charged ? 8.5f : 3.0f));
        if (r.spent) {
            EXPECT_EQ(e->unitState, State::KnockBack);
            // The victim records where the hero stood.
            EXPECT_EQ(e->enemyKnockPos, b->tf->Position());
        } else {
            EXPECT_EQ(e->unitState, r.targetState);
        }
        b->Owner().SetActive(false);
        e->Owner().SetActive(false);
        Referee().players.clear();
        Referee().enemies.clear();
    }
}

// Notes the index sent with each call, so a test can check both how often the event fired and for
// whom.
struct AttractListener {
    std::vector<int> indices;
    void OnAttract(int i) { indices.push_back(i); }
};

// The event must carry the Sumo's index among the players. Being second makes that 1, which a
// default of 0 could not match.
TEST_F(Abilities, ASumoTauntsAfterItsWaitAndDrawsTheEnemies) {
    const SumoAbilityConfig config = SumoAbilityConfig::BuiltIn(); // every 12 s
    MakeUnit({UnitSide::Player, {3, 0, 3}}); // another hero first: the Sumo is players[1]
    auto* b = MakeHero<Sumo, SumoBehaviour, SumoAbility>(UnitClass::SUMO, 1, config, {0, 0, 0});
    Enemy({0, 0, 1});
    AttractListener listener;
    // Registered by address, so the listener must be removed before it goes out of scope.
    UnitEvent::Instance()->OnSumoAttractEnemy.Add(&listener, &AttractListener::OnAttract);
    Game().gameStart = true;
    b->SetUnitState(AttackState::Instance());
    // Half a second short of the wait nothing may fire; the next step, to 12.5 seconds, crosses it
    // once.
    h->AdvanceGameTime(11.5);
    EXPECT_TRUE(listener.indices.empty());
    h->AdvanceGameTime(1.0);
    // Exactly one call, and a stop here if there was none, since the next line reads the first
    // entry.
    ASSERT_EQ(listener.indices.size(), 1u);
    EXPECT_EQ(listener.indices[0], 1);
    EXPECT_EQ(b->unitState, State::Taunt);
    // At most about half a second can have passed since the taunt, so a timer that had not
    // restarted would read about 12.
    EXPECT_LT(b->m_TauntTime, 1.0f) << "the wait starts again at the taunt";
    UnitEvent::Instance()->OnSumoAttractEnemy.Remove(&listener, &AttractListener::OnAttract);
    Game().gameStart = false;
}

} // namespace
