// A unit's numbers in the real game scene: the stat formula, the hero and enemy adjustments, boss
// multipliers, damage intake with its gold, the death routine and the body model by prestige.
#include <gtest/gtest.h>

#include "battle/HealthBar.h"
#include "battle/UnitMaterials.h"
#include "battle/states/FlyAway.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/UnitEvent.h"
#include "engine/anim/Animator.h"
#include "game/ConfigManager.h"
#include "levels/GameSceneWorld.h"

namespace {

// The tiers form one running level index, (presLv - 1) x maxPresLv + lv, and the stat is the base
// plus one increment for each index above 1. For {4, 2, 10} the index is 32, so 10 + 1.5 x 31 =
// 56.5. Prestige 0 skips this and gives the base.
TEST(StatFormula, Edges) {
    struct Case {
        int presLv, lv, maxPresLv;
        float want;
    } cases[] = {
        {0, 1, 30, 10.0f},              // no prestige yet: the base
        {1, 1, 30, 10.0f},              // the first level: the base
        {1, 0, 30, 8.5f},               // one below the first level
        {1, 30, 30, 10.0f + 1.5f * 29}, // the top of the first tier
        {2, 1, 30, 10.0f + 1.5f * 30},  // the first level of the second tier continues the first
        {3, 5, 30, 10.0f + 1.5f * 64},  // (3 - 1) x 30 + 5 = level index 65
        {4, 2, 10, 10.0f + 1.5f * 31},  // tiers of ten levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "presLv " << c.presLv << " lv " << c.lv << " M " << c.maxPresLv);
        EXPECT_FLOAT_EQ(UnitInformation::StatFormula(10.0f, 1.5f, c.presLv, c.lv, c.maxPresLv), c.want);
    }
}

TEST(StatFormula, AccumulatesTierByTierInFloats) {
    // Values whose float products round, so the order of the sum shows in the last bit.
    const float base = 0.1f, incr = 0.7f;
    // Prestige 5, level 7, in tiers of 30: 29 steps in the first tier, 30 in each of the next
    // three, then 7. That is 126 steps, as in the closed form 4 x 30 + 7 - 1, but rounded after
    // every addition.
    float want = 0.0f;
    want += base + incr * 29.0f;
    want += incr * 30.0f;
    want += incr * 30.0f;
    want += incr * 30.0f;
    want += incr * 7.0f;
    float closedForm = base + incr * static_cast<float>(4 * 30 + 7 - 1);
    ASSERT_NE(want, closedForm) << "the case must tell the two orders apart";
    // Compared exactly on purpose: EXPECT_FLOAT_EQ accepts a few units in the last place and could
    // pass the closed form too.
    EXPECT_EQ(UnitInformation::StatFormula(base, incr, 5, 7, 30), want);
    EXPECT_NEAR(UnitInformation::StatFormula(base, incr, 5, 7, 30), closedForm, 1e-3f);
}

TEST(UnitInformationAssets, ShippedFilesReadAsTheBuiltInValues) {
    // Dropping the loaded values makes Of read the files again, and clearing the log leaves only
    // the lines written by that reading for the check at the end.
    UnitInformation::Unload();
    engine::Log::ClearLines();
    for (int c = 0; c < kUnitClassCount; ++c) {
        auto cls = static_cast<UnitClass>(c);
        SCOPED_TRACE(std::string(ToString(cls)));
        const UnitInformation& read = UnitInformation::Of(cls);
        UnitInformation built = UnitInformation::BuiltIn(cls);
        EXPECT_EQ(read.unitClass, cls);
        EXPECT_EQ(read.m_BaseDmg, built.m_BaseDmg);
        EXPECT_EQ(read.m_DmgIncrs, built.m_DmgIncrs);
        EXPECT_EQ(read.m_BaseHealth, built.m_BaseHealth);
        EXPECT_EQ(read.m_HealthIncrs, built.m_HealthIncrs);
        EXPECT_EQ(read.atkSpd, built.atkSpd);
        EXPECT_EQ(read.meleeRange, built.meleeRange);
        EXPECT_EQ(read.runningSpeed, built.runningSpeed);
        EXPECT_EQ(read.maxPresLv, built.maxPresLv);
        EXPECT_EQ(read.m_CanPickWeapon, built.m_CanPickWeapon);
        EXPECT_EQ(read.pricePresFactor, built.pricePresFactor);
    }
    for (const auto& line : engine::Log::Lines())
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

class UnitStats : public leveltest::GameSceneWorld {
protected:
    // The base SetUp prepares the world and Start brings up the game. They are separate calls so
    // that a derived fixture can change the assets in between.
    void SetUp() override {
        GameSceneWorld::SetUp();
        Start();
        ASSERT_EQ(Referee().enemies.size(), 3u) << "level 1 opens with three BOY enemies";
    }
    // Indexes the live list, which a death shortens: after the first enemy dies, Enemy(0) is
    // another unit. Tests that go on with a dead one keep its pointer or reference.
    UnitBehavior* Enemy(size_t i = 0) { return Referee().enemies[i]; }
    // Each call sets up a starting squad again, so a test calls this once and keeps the pointer.
    UnitBehavior* Hero() {
        Pool().SetupStartingUnitByTalent(1);
        return Referee().players.at(0);
    }
    // Level 1: enemy step 12, so prestige 1 and level 12.
    static constexpr float kBoyEnemyHealth = 210.0f; // 100 + 10 x 11
    // The level's plain stat, before the 1.5 that non-heroes get and the division by the class
    // factor: 21 x 1.5 / 3 = 10.5 is what an enemy hits with.
    static constexpr float kBoyEnemyDamage = 21.0f;  // 10 + 1 x 11
    // The purse of the running battle, not the saved gold.
    int Gold() { return Game().goldWin; }
};

TEST_F(UnitStats, EnemiesAreTheLevelsStatsDividedByTheirClassFactors) {
    Unit& u = *Enemy()->unit;
    EXPECT_FLOAT_EQ(u.damage, kBoyEnemyDamage * 1.5f / 3.0f);
    EXPECT_FLOAT_EQ(u.health, kBoyEnemyHealth / 1.25f);
    EXPECT_FLOAT_EQ(u.m_MaxHealth, kBoyEnemyHealth) << "the undivided health is kept";
    EXPECT_FLOAT_EQ(u.GetEnemyHealth(), kBoyEnemyHealth);
    EXPECT_FLOAT_EQ(Enemy()->anim->GetFloat("AtkSpeed"), 2.5f);
}

TEST_F(UnitStats, EnemyFactorsNeverLeaveLessThanOne) {
    // A reference into the live game data, so each case's factors are in force when the unit reads
    // them.
    auto& factor = Data().gameData->m_EnemyStrenghtFactor[0];
    struct Case {
        float damage, health, dmgFactor, hpFactor, wantDamage, wantHealth;
    } cases[] = {
        {3.0f, 1.0f, 4.0f, 1.25f, 1.0f, 1.0f},  // 0.75 and 0.8 become 1
        {9.0f, 10.0f, 3.0f, 2.0f, 3.0f, 5.0f},  // above 1: plain division
        {0.5f, 0.5f, 0.25f, 0.25f, 2.0f, 2.0f}, // a factor below 1 multiplies
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    Unit& u = *Enemy()->unit;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " / " << c.dmgFactor);
        factor.m_DmgFactor = c.dmgFactor;
        factor.m_HpFactor = c.hpFactor;
        u.damage = c.damage;
        u.health = c.health;
        // A marker value that no case could produce: if the factors touched the maximum health, it
        // would not survive the call.
        u.m_MaxHealth = 77.0f;
        u.SetEnemyStrenghtByFactor();
        EXPECT_FLOAT_EQ(u.damage, c.wantDamage);
        EXPECT_FLOAT_EQ(u.health, c.wantHealth);
        EXPECT_FLOAT_EQ(u.m_MaxHealth, 77.0f);
    }
}

TEST_F(UnitStats, OnlyHeroesHitWithoutTheEnemyFactor) {
    UnitBehavior* hero = Hero();
    EXPECT_FLOAT_EQ(hero->unit->damage, 10.0f);
    EXPECT_FLOAT_EQ(hero->unit->health, 100.0f);
    EXPECT_FLOAT_EQ(hero->anim->GetFloat("AtkSpeed"), 1.5f) << "no talent: the class's attack speed";
    // A unit whose side is not set yet counts as a non-hero.
    hero->unitSide = UnitSide::None;
    // The formula starts again from the class's stats, so the 1.5 does not pile up: 10 becomes 15
    // here, and the second call below gives 15 again, not 22.5.
    hero->unit->SetupDmgAndHealthFormula(1, 1);
    EXPECT_FLOAT_EQ(hero->unit->damage, 15.0f);
    hero->unitSide = UnitSide::Enemy;
    hero->unit->SetupDmgAndHealthFormula(1, 1);
    EXPECT_FLOAT_EQ(hero->unit->damage, 15.0f);
}

TEST_F(UnitStats, TalentBonusesApplyToHeroesOnly) {
    UnitTalents t;
    t.active = true;
    t.attack = 0.1f;
    t.hp = 0.2f;
    t.attackSpeed = 0.5f;
    UnitBehavior* hero = Hero();
    // Each bonus is a share added to the present value: 10 x 1.1 = 11, 100 x 1.2 = 120 and an
    // attack speed of 1.5 x 1.5 = 2.25. The maximum health rises with the health.
    hero->unit->AddBonusToPlayerStrenght(t);
    EXPECT_FLOAT_EQ(hero->unit->damage, 11.0f);
    EXPECT_FLOAT_EQ(hero->unit->health, 120.0f);
    EXPECT_FLOAT_EQ(hero->unit->m_MaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(hero->anim->GetFloat("AtkSpeed"), 2.25f);

    Unit& e = *Enemy()->unit;
    float d = e.damage, hp = e.health;
    e.AddBonusToPlayerStrenght(t);
    EXPECT_EQ(e.damage, d);
    EXPECT_EQ(e.health, hp);
    t.active = false;
    // The bonus multiplies what is already there, so an applied second round would show as 12.1.
    hero->unit->AddBonusToPlayerStrenght(t);
    EXPECT_FLOAT_EQ(hero->unit->damage, 11.0f) << "an inactive tree changes nothing";
}

class BossStats : public UnitStats {
protected:
    // Calls GameSceneWorld's SetUp and not that of UnitStats, which would start the game before
    // the level file is replaced and then expect three enemies. The boss is written first in the
    // wave, so Enemy(0) is the boss and Enemy(1) an ordinary unit.
    void SetUp() override {
        GameSceneWorld::SetUp();
        EditAssets([](const std::filesystem::path& root) {
            leveltest::WriteAll(root / "levels" / "1.json", R"({"m_WaveAmount": 1, "m_Waves": [{"units": [
                {"m_Type": 0, "m_Amount": 1, "m_IsBoss": 1}, {"m_Type": 0, "m_Amount": 1, "m_IsBoss": 0}]}]})");
        });
        Start();
        ASSERT_EQ(Referee().enemies.size(), 2u);
    }
};

TEST_F(BossStats, BossMultipliersComeAfterTheClassFactors) {
    UnitBehavior* boss = Enemy(0);
    ASSERT_TRUE(boss->boss);
    // 210 / 1.25 = 168, times 10 is 1680; the damage goes 10.5 x 2 = 21.
    EXPECT_FLOAT_EQ(boss->unit->health, kBoyEnemyHealth / 1.25f * 10.0f);
    EXPECT_FLOAT_EQ(boss->unit->damage, kBoyEnemyDamage * 1.5f / 3.0f * 2.0f);
    ASSERT_TRUE(boss->unit->healthBar);
    EXPECT_TRUE(boss->unit->healthBar->Owner().ActiveInHierarchy()) << "a boss shows its bar";
    EXPECT_FLOAT_EQ(boss->unit->healthBar->health, boss->unit->health);
    EXPECT_FLOAT_EQ(boss->unit->healthBar->FillAmount(), 1.0f);
    EXPECT_FALSE(Enemy(1)->unit->healthBar->Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Enemy(1)->unit->health, kBoyEnemyHealth / 1.25f);
}

TEST_F(BossStats, BossHitsPayEveryTimeAndTheKillOnce) {
    // 0.05 x 210 / 5 = 2.1 -> 2 a hit; 0.05 x 210 = 10.5 -> 10 for the kill.
    Unit& boss = *Enemy(0)->unit;
    // The pay is reckoned from the level's 210 health, not the boss's 1680, and the size of the
    // hit plays no part. Each hit drops its fraction, so two hits give 2 + 2.
    boss.TakeDamage(100.0f);
    boss.TakeDamage(100.0f);
    EXPECT_EQ(Gold(), 4);
    EXPECT_NEAR(boss.healthBar->FillAmount(), (1680.0f - 200.0f) / 1680.0f, 1e-6f);
    boss.TakeDamage(10000.0f);
    EXPECT_EQ(Gold(), 4 + 2 + 10) << "the killing hit pays as a hit and as a kill";
    EXPECT_FALSE(boss.healthBar->Owner().ActiveSelf()) << "below 5 % the bar hides";

    Unit& plain = *Enemy(1)->unit;
    plain.TakeDamage(10.0f);
    EXPECT_EQ(Gold(), 16) << "an ordinary enemy pays nothing for a hit";
    plain.TakeDamage(1000.0f);
    EXPECT_EQ(Gold(), 26);
}

TEST_F(UnitStats, KillGoldIsPaidOncePerLife) {
    Unit& u = *Enemy()->unit;
    u.TakeDamage(1000.0f);
    EXPECT_EQ(Gold(), 10);
    EXPECT_FALSE(Enemy(0) == nullptr);
    u.TakeDamage(10.0f);
    u.TakeDamage(10.0f);
    EXPECT_EQ(Gold(), 10) << "further hits on the dead pay nothing more";
    EXPECT_FALSE(u.unitBehavior->onStage);
    // Taken out of the pool again: a new life pays again.
    u.Owner().SetActive(false);
    u.Owner().SetActive(true);
    // Switching the object off and on does not refill the health, so even this small hit counts as
    // a kill; only the mark that the kill was paid is renewed.
    u.TakeDamage(10.0f);
    EXPECT_EQ(Gold(), 20);
}

TEST_F(UnitStats, DeathRoutineFliesOrFallsAndLeavesTheList) {
    struct Case {
        int dead;
        // A listed unit flies away on a draw of 1 and falls on 0. One already off the list keeps
        // its state and its side, whatever the draw, and is only hidden at the end.
        bool listed;
        State want;
    } cases[] = {{1, true, State::FlyAway}, {0, true, State::Death}, {1, false, State::Idle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dead " << c.dead << (c.listed ? " listed" : " unlisted"));
        // Loads the level again for each case, so that Enemy(0) is a living unit and not the body
        // left by the case before.
        Pool().ReadJsonAndLoadMap2();
        UnitBehavior* e = Enemy(0);
        if (!c.listed) Referee().RemoveEnemy(e);
        // The hit sound draw (10: silent), then the death routine's draw.
        h->ForceNextInts({10, c.dead});
        e->unit->TakeDamage(1000.0f);
        EXPECT_EQ(e->unitState, c.want);
        EXPECT_EQ(e->unitSide, c.listed ? UnitSide::None : UnitSide::Enemy);
        EXPECT_EQ(std::find(Referee().enemies.begin(), Referee().enemies.end(), e), Referee().enemies.end());
        EXPECT_TRUE(e->Owner().ActiveSelf());
        h->AdvanceGameTime(2.4);
        // A listed unit's death animations may hide it first; an unlisted one stands until the end.
        if (!c.listed) {
            EXPECT_TRUE(e->Owner().ActiveSelf());
        }
        // 2.4 s and then 2.6 s after the death enclose the 2.5 s at which the body is hidden.
        h->AdvanceGameTime(0.2);
        EXPECT_FALSE(e->Owner().ActiveSelf()) << "2.5 s after death the body is gone";
    }
}

TEST_F(UnitStats, LevelTimeOutKillsTheHeroesOnly) {
    UnitBehavior* hero = Hero();
    float enemyHealth = Enemy()->unit->health;
    h->ForceNextInts({10, 0});
    EventManager::TriggerEvent(EventKey::OnSetLevelTimeOut);
    EXPECT_LE(hero->unit->health, 0.0f);
    EXPECT_TRUE(Referee().players.empty());
    EXPECT_EQ(Enemy()->unit->health, enemyHealth);
}

TEST_F(UnitStats, HeroesLeaveWhenTheContinueOfferOpens) {
    UnitBehavior* hero = Hero();
    UnitEvent::Instance()->ClearUnitDie();
    // The health is set to exactly -1 and the hero is hidden at once; no time is stepped for a
    // death routine to run.
    EXPECT_FLOAT_EQ(hero->unit->health, -1.0f);
    EXPECT_FALSE(hero->Owner().ActiveSelf());
    EXPECT_TRUE(Enemy()->Owner().ActiveSelf()) << "enemies do not listen";
}

TEST_F(UnitStats, AnImmediateResetStopsTheDeathRoutine) {
    UnitBehavior* e = Enemy(0);
    h->ForceNextInts({10, 1});
    e->unit->TakeDamage(1000.0f);
    // The reset acts on units whose death routine is running, so without one the checks below
    // would test nothing.
    ASSERT_TRUE(e->unit->animateRoutine);
    // Listed again (as if re-added), so the reset has something to remove.
    e->unitSide = UnitSide::Enemy;
    Referee().AddEnemy(e);
    UnitEvent::Instance()->SetStopAnimateDie();
    EXPECT_FALSE(e->Owner().ActiveSelf());
    EXPECT_EQ(e->unitSide, UnitSide::None);
    EXPECT_EQ(std::find(Referee().enemies.begin(), Referee().enemies.end(), e), Referee().enemies.end());
    EXPECT_FALSE(e->unit->animateRoutine);
    // The dead unit has left the list, so this is a different enemy from e, one that was never
    // hit.
    EXPECT_TRUE(Enemy(0)->Owner().ActiveSelf()) << "units without a death routine stay";
}

TEST_F(UnitStats, TheBodyModelFollowsThePrestigeLevel) {
    UnitBehavior* hero = Hero();
    Unit& u = *hero->unit;
    ASSERT_EQ(u.model_ByPresLv.size(), 5u);
    struct Case {
        int presLv;
        int model;
    } cases[] = {{1, 0}, {2, 1}, {5, 4}, {9, 4}, {0, 4}, {-3, 4}};
    // The model is presLv - 1 up to the last one, so 2 shows model 1 and 9 stays at model 4. Zero
    // and negative levels also show the last model, not the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presLv);
        u.SetupModelByPresLv(c.presLv);
        EXPECT_EQ(u.CurrentModel(), c.model);
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(u.model_ByPresLv[m]->ActiveSelf(), m == c.model) << m;
        // Every model carries its own Animator, so the unit's pointer has to move with the model;
        // an old one would go on driving a hidden body.
        EXPECT_EQ(hero->anim, u.model_ByPresLv[c.model]->GetComponent<engine::Animator>());
        ASSERT_TRUE(u.skinMesh);
        EXPECT_EQ(u.skinMesh->materials,
                  std::vector<std::string>{UnitMaterials::ForModel(UnitClass::BOY, c.model)});
    }
    // Enemies show the player's own prestige look of their class: BOY is at prestige 1.
    EXPECT_EQ(Enemy()->unit->CurrentModel(), 0);
}

} // namespace
