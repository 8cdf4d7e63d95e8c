// The dice at the fight press: which dice are thrown, where from, what the upward ray reads, the heroes
// each value brings to the next stands, and when the battle-begin sequence starts.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "engine/platform/Random.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "levels/PoolManager.h"
#include "rewards/Dice.h"
#include "rewards/Dices.h"
#include "ui/UIManager.h"

namespace {

class DiceTest : public gamesupport::GameOnTempSave {
protected:
    Dices& D() { return *h->GetScene().Find<Dices>(); }
    WeaponManager& WM() { return *h->GetScene().Find<WeaponManager>(); }
    GameManager& GM() { return *h->GetScene().Find<GameManager>(); }
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    UnitManager& Referee() { return *h->GetScene().Find<UnitManager>(); }
    std::vector<Dice*> Thrown() {
        std::vector<Dice*> out;
        for (Dice* d : D().dices)
            if (d->Owner().ActiveSelf()) out.push_back(d);
        return out;
    }
    void PressFight() { Tap("Btn_Fight"); }
};

TEST_F(DiceTest, OnlyWeaponsThrowsNoDiceAndTheBattleBeginsAfterTheReadingTime) {
    Start(3);
    WM().Slot(0)->SetWeapon(-1, 0, false);
    WM().NewWeapon(1, 0, 4);
    D().CheckDices();
    PressFight();
    EXPECT_TRUE(Thrown().empty());
    // The sequence waits for the dice's 2 s and their reading's 0.8 s.
    Seconds(2.7);
    EXPECT_FALSE(UI().LevelBeginRunning());
    Seconds(0.15);
    EXPECT_TRUE(UI().LevelBeginRunning());
    EXPECT_TRUE(D().m_DiceValues.empty());
    EXPECT_FALSE(GM().gameStart);
    Seconds(2.6);
    EXPECT_TRUE(GM().gameStart);
    EXPECT_EQ(Referee().players.size(), 0u);
}

TEST_F(DiceTest, TwoHeroClassesThrowTwoDiceFromTwoPositionsAndReadBoth) {
    Start(5);
    WM().NewWeapon(6, 0, 1); // WARRIOR beside the starting BOY
    PressFight();
    std::vector<Dice*> thrown = Thrown();
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(thrown[0]->idCharacter, 0);
    EXPECT_EQ(thrown[1]->idCharacter, 2);
    EXPECT_NE(thrown[0]->transform().Position(), thrown[1]->transform().Position());
    Seconds(2.3);
    ASSERT_EQ(D().m_DiceValues.size(), 2u);
    for (int v : D().m_DiceValues) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    // The values are read by the ray of each die, in throw order.
    EXPECT_EQ(D().m_DiceValues[0], thrown[0]->ReadValue());
    EXPECT_EQ(D().m_DiceValues[1], thrown[1]->ReadValue());
}

TEST_F(DiceTest, TheTutorialDieLandsOnEachPresetFace) {
    for (int face : {4, 5, 6}) {
        SCOPED_TRACE(face);
        Start(1);
        // The throw draws its position, then the preset face.
        engine::Random::Global().ForceNextInts({0, face});
        D().RollDices();
        Seconds(2.3);
        EXPECT_EQ(D().m_DiceValues, std::vector<int>{face});
        FreshSave();
    }
}

TEST_F(DiceTest, AFiveSendsFiveHeroesToTheNextFiveStands) {
    Start(1);
    PoolManager& pool = *h->GetScene().Find<PoolManager>();
    pool.SetupStartingUnitByTalent(3);
    ASSERT_EQ(Referee().players.size(), 3u);
    engine::Random::Global().ForceNextInts({0, 5});
    D().RollDices();
    EXPECT_EQ(D().IndexCharacter, 3);
    Seconds(2.9);
    EXPECT_EQ(D().m_DiceValues, std::vector<int>{5});
    EXPECT_EQ(D().IndexCharacter, 8);
    // The lights are in the air; they land before the banner is over and the heroes move.
    Seconds(2.0);
    ASSERT_FALSE(GM().gameStart);
    const auto& stands = DataManager::Instance()->unitConfigInfor->unitPos;
    ASSERT_EQ(Referee().players.size(), 8u);
    std::set<std::tuple<float, float>> landed;
    for (size_t i = 3; i < 8; ++i) {
        const engine::Vec3 p = Referee().players[i]->transform().Position();
        landed.insert({p.x, p.z});
        EXPECT_TRUE(Referee().players[i]->onStage);
    }
    for (size_t i = 3; i < 8; ++i)
        EXPECT_TRUE(landed.count({stands[i].x, stands[i].z})) << "no hero on stand " << i;
    EXPECT_TRUE(Thrown().empty()) << "the dice hide once applied";
}

TEST_F(DiceTest, TheOnlyEquippedHeroIsTheFormationsAnswer) {
    Start(5);
    EXPECT_EQ(D().OnlyHaveOneCharacter(), 0);
    WM().NewWeapon(6, 0, 1);
    EXPECT_EQ(D().OnlyHaveOneCharacter(), -1);
    WM().Slot(0)->SetWeapon(-1, 0, false);
    EXPECT_EQ(D().OnlyHaveOneCharacter(), 1);
    // Unknown and negative classes are ignored.
    D().UnlockCharacter(-1, true);
    D().UnlockCharacter(99, true);
    D().CheckDices();
    EXPECT_FALSE(D().dices[0]->unlock);
    EXPECT_TRUE(D().dices[2]->unlock);
}

} // namespace
