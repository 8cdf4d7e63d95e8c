// The referee's nearest-unit search: strictly nearer wins (ties to the lower index), excluded
// indices are skipped, and only living units on stage with their agent enabled qualify.
#include <gtest/gtest.h>

#include "battle/BattleTestWorld.h"
#include "battle/states/UnitStates.h"

namespace {

using battletest::UnitSpec;
using engine::Vec3;

class NearestSearch : public battletest::UnitWorld {
protected:
    // Four enemies: 0 and 1 tie at distance 2, 2 is at 3, 3 at 1.
    void SetUp() override {
        // The base has to run first, because MakeUnit needs the launched scene and its managers.
        UnitWorld::SetUp();
        const Vec3 at[] = {{2, 0, 0}, {0, 0, 2}, {3, 0, 0}, {-1, 0, 0}};
        for (const Vec3& p : at)
            units.push_back(MakeUnit({UnitSide::Enemy, p}));
    }
    std::vector<UnitBehavior*> units;
};

TEST_F(NearestSearch, NearestTiesExclusionsAndNonQualifyingUnits) {
    struct Case {
        const char* name;
        std::vector<int> exclude;
        // An empty function, given as nullptr, leaves the four units as they were reset.
        std::function<void(std::vector<UnitBehavior*>&)> change;
        int expected;
    } cases[] = {
        {"the nearest", {}, nullptr, 3},
        {"tie goes to the lower index", {3}, nullptr, 0},
        {"excluded skipped", {0, 3}, nullptr, 1},
        {"everything excluded gives 0", {0, 1, 2, 3}, nullptr, 0},
        {"a dead unit still listed is never chosen", {}, [](auto& u) { u[3]->unit->health = 0; }, 0},
        {"off stage", {}, [](auto& u) { u[3]->onStage = false; }, 0},
        {"agent disabled", {}, [](auto& u) { u[3]->agent->SetEnabled(false); }, 0},
        {"none qualifies gives 0",
         {},
         [](auto& u) {
             // Negative health must rule a unit out just as zero does, since a blow can take more
             // than is left.
             for (auto* b : u)
                 b->unit->health = -1;
         },
         0},
        {"a later unit must be strictly nearer", {3}, [](auto& u) { u[0]->unit->health = 0; }, 1},
    };
    const Vec3 origin(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The units are shared by all cases, so whatever the previous case changed is put back
        // first.
        for (auto* b : units) {
            b->unit->health = 100;
            b->onStage = true;
            b->agent->SetEnabled(true);
        }
        if (c.change) c.change(units);
        // The answer 0 can mean unit 0 or nobody, so it does not show by itself that a target was
        // found. With 3 excluded the distances are 2, 2 and 3: unit 0 is taken first and unit 1,
        // being equal, does not replace it.
        EXPECT_EQ(Referee().GetNearestEnemy(origin, c.exclude), c.expected);
    }
}

TEST_F(NearestSearch, SearchesTheListOfTheAskedSide) {
    // Made first, so it has index 0 and the nearer hero has 1. An answer of 1 therefore cannot be
    // the fallback 0.
    UnitBehavior* far = MakeUnit({UnitSide::Player, {5, 0, 5}});
    UnitBehavior* near = MakeUnit({UnitSide::Player, {0, 0, 1}});
    EXPECT_EQ(Referee().GetNearestPlayer(Vec3(0.0f), {}), 1);
    // A hero picks among enemies, an enemy among heroes.
    near->ChooseNearestTarget();
    EXPECT_EQ(near->randomUnit, 1);
    units[0]->ChooseNearestTarget();
    EXPECT_EQ(units[0]->randomUnit, 1);
    (void)far;
}

TEST_F(NearestSearch, ChoosingWithNobodyFightingKeepsTheTarget) {
    UnitBehavior* hero = MakeUnit({UnitSide::Player, {0, 0, 0}});
    // The value 2 differs from the search's fallback 0, so an overwritten target would show.
    hero->randomUnit = 2;
    for (auto* b : units)
        b->onStage = false;
    hero->ChooseNearestTarget();
    EXPECT_EQ(hero->randomUnit, 2);
    // With the list empty the unit goes idle.
    hero->SetUnitState(RunState::Instance());
    // The hero was put into Run just before, so the Idle expected below is a real change.
    Referee().DisableAndClearEnemies();
    hero->ChooseNearestTarget();
    EXPECT_EQ(hero->unitState, State::Idle);
}

} // namespace
