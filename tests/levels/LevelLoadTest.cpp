// Loading a level into the real game scene: the first wave on the stage at the configured positions,
// later waves from the outside points, starting heroes, re-spawns, and a map that cannot be read.
#include <gtest/gtest.h>

#include "battle/UnitClass.h"
#include "battle/UnitMaterials.h"
#include "core/UnitEvent.h"
#include "engine/core/Math.h"
#include "levels/GameSceneWorld.h"
#include "levels/MapJson.h"

using leveltest::GameSceneWorld;

namespace {

// Two waves of four enemies each, with mixed classes. The tests below read m_Type 4 as SUMO, 0 as
// BOY and 1 as BRUSKER. The first wave has two entries, so a position index that restarted at each
// entry would put the first BOY on the SUMO's place.
const char* kSumoAndBoys = R"({
    "m_lvGold": 0, "m_Mode": 0, "m_MapEnvi": 0, "m_WaveAmount": 2, "m_MaxLevel": 10, "m_MinLevel": 1,
    "m_Waves": [
        {"units": [{"m_Type": 4, "m_Amount": 1, "m_IsBoss": 0}, {"m_Type": 0, "m_Amount": 3, "m_IsBoss": 0}]},
        {"units": [{"m_Type": 1, "m_Amount": 2, "m_IsBoss": 0}, {"m_Type": 0, "m_Amount": 2, "m_IsBoss": 0}]}
    ]
})";

// Fixture for a level loaded into the running scene. Asset edits have to come before Start(),
// because the start already loads level 1. After that a test drives the pool or the events
// directly and reads the outcome from the referee's enemies and players lists.
class LevelLoad : public GameSceneWorld {
protected:
    // Replaces levels/1.json and only then starts, so the first load already sees the given text.
    // A later MapJson::Load(1) in the same test reads this text too.
    void StartWithLevel1(const std::string& mapText) {
        EditAssets([&](const std::filesystem::path& root) {
            leveltest::WriteAll(root / "levels" / "1.json", mapText);
        });
        Start();
    }
    // Accepts any of the outside points, since the tests do not fix which enemy gets which point.
    // With no outside points it is false.
    bool AtAnOutsidePoint(const UnitBehavior* b) {
        for (auto& p : Pool().m_PosOutsides)
            if (Near(Pos(b), p->transform().Position())) return true;
        return false;
    }
};

// Compares the scene with the level 1 asset and the configured positions instead of fixed numbers,
// so retuning the shipped level does not break it.
TEST_F(LevelLoad, AFreshStartStandsTheFirstWaveOnTheStageAndNoHeroes) {
    Start();
    auto map = MapJson::Load(1);
    ASSERT_TRUE(map.ok()) << map.error();
    // Checked with ASSERT because the loop below uses the same index for the enemies and for
    // enemyPos.
    ASSERT_EQ(Referee().enemies.size(), static_cast<size_t>(map.value().m_Waves[0].EnemyCount()));
    EXPECT_TRUE(Referee().players.empty()) << "without talents a level starts with no heroes";
    for (size_t k = 0; k < Referee().enemies.size(); ++k) {
        SCOPED_TRACE(k);
        UnitBehavior* e = Referee().enemies[k];
        // Only x and z come from the configuration. The height is expected to be 0 whatever the
        // configured y says.
        engine::Vec3 want = General().enemyPos[k];
        EXPECT_TRUE(Near(Pos(e), {want.x, 0.0f, want.z}));
        EXPECT_EQ(e->unitSide, UnitSide::Enemy);
        EXPECT_TRUE(e->onStage) << "the first wave stands on the stage";
        EXPECT_EQ(e->knockEnemyPercent, 30);
        // The yaw is worked out again from the stored rotation, so it is compared with a small
        // tolerance, in degrees.
        EXPECT_NEAR(engine::math::ToEuler(e->Owner().transform().Rotation()).y, 180.0f, 1e-3f)
            << "faces the heroes";
        // Stops the test before the next line would dereference a missing mesh.
        ASSERT_TRUE(e->unit->skinMesh);
        EXPECT_EQ(e->unit->skinMesh->materials, std::vector<std::string>{UnitMaterials::kEnemy});
    }
    // Wave index 0 is already on the stage, so the counter reads 1, which is also the index of the
    // wave to come.
    EXPECT_EQ(Game().m_CurWave, 1);
    EXPECT_EQ(Game().m_WaveAmount, map.value().m_WaveAmount);
    EXPECT_EQ(Game().goldWin, 0);
    EXPECT_FALSE(Game().gameStart) << "a load leaves the game idle";
    // Positions are copied by value before the frames run. Reading them again through the pointers
    // would compare each enemy with itself.
    std::vector<engine::Vec3> before;
    for (UnitBehavior* e : Referee().enemies)
        before.push_back(Pos(e));
    h->StepFrames(30);
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_TRUE(Near(Pos(Referee().enemies[k]), before[k])) << "until the fight the wave stands still";
}

// Enemy k belongs on enemyPos[k], with k running through the whole wave: SUMO takes 0 and the
// three BOYs take 1, 2 and 3.
TEST_F(LevelLoad, FirstWavePositionsCountAcrossEntries) {
    StartWithLevel1(kSumoAndBoys);
    ASSERT_EQ(Referee().enemies.size(), 4u);
    // The spawn order follows the entries of the map: one SUMO, then three BOYs.
    const UnitClass want[] = {UnitClass::SUMO, UnitClass::BOY, UnitClass::BOY, UnitClass::BOY};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        UnitBehavior* e = Referee().enemies[k];
        EXPECT_EQ(e->unit->unitClass, want[k]);
        engine::Vec3 p = General().enemyPos[k];
        EXPECT_TRUE(Near(Pos(e), {p.x, 0.0f, p.z}));
        // Near allows some distance, so the height is also checked on its own, to within float
        // rounding.
        EXPECT_FLOAT_EQ(Pos(e).y, 0.0f);
    }
}

// Spawns wave index 1 by hand, without playing the first wave to its end, and counts the events
// raised while it spawns.
TEST_F(LevelLoad, LaterWavesComeFromTheOutsidePointsAndRunToTheStage) {
    StartWithLevel1(kSumoAndBoys);
    auto map = MapJson::Load(1);
    ASSERT_TRUE(map.ok());
    int beginFights = 0, runToStage = 0;
    // Both listeners belong to this fixture, so the ids 1 and 2 tell their keys apart. The keys
    // are kept because removal needs them.
    engine::ListenerKey k1 = engine::ListenerKey::Custom(this, 1), k2 = engine::ListenerKey::Custom(this, 2);
    UnitEvent::Instance()->OnBeginFight.Add(k1, [&] { ++beginFights; });
    UnitEvent::Instance()->OnRunToStage.Add(k2, [&] { ++runToStage; });

    // Both waves hold four enemies. Emptying the field first makes the later count of four speak
    // for the second wave alone; with the first wave left standing it would be eight.
    Referee().ClearAllEnemiesDieOnstage();
    Pool().SpawnEnemiesByWave(map.value(), 1);
    // The listeners hold references to local counters. They are removed before the ASSERT below,
    // because a failed ASSERT leaves the function and the shared event object would keep callbacks
    // into dead variables.
    UnitEvent::Instance()->OnBeginFight.Remove(k1);
    UnitEvent::Instance()->OnRunToStage.Remove(k2);

    EXPECT_EQ(beginFights, 0);
    // The run is announced once for the whole wave of four, not once per enemy, and the fight has
    // not begun at that point.
    EXPECT_EQ(runToStage, 1);
    ASSERT_EQ(Referee().enemies.size(), 4u);
    for (UnitBehavior* e : Referee().enemies) {
        EXPECT_TRUE(AtAnOutsidePoint(e)) << "at " << Pos(e).x << ", " << Pos(e).z;
        EXPECT_TRUE(e->CheckOutStage());
        EXPECT_FALSE(e->onStage);
        EXPECT_EQ(e->unitState, State::RunToStage);
    }
    // The first entry of wave index 1 has m_Type 1. A SUMO here would mean that wave index 0 had
    // been spawned again.
    EXPECT_EQ(Referee().enemies[0]->unit->unitClass, UnitClass::BRUSKER);
}

// Hero i takes unitPos[i], so a squad of three fills stands 0, 1 and 2.
TEST_F(LevelLoad, StartingHeroesStandOnTheFirstStands) {
    Start();
    Pool().SetupStartingUnitByTalent(3);
    ASSERT_EQ(Referee().players.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UnitBehavior* p = Referee().players[i];
        EXPECT_EQ(p->unit->unitClass, UnitClass::BOY) << "only BOY is unlocked on a first start";
        EXPECT_TRUE(Near(Pos(p), General().unitPos[i]));
        EXPECT_EQ(p->unitSide, UnitSide::Player);
        EXPECT_TRUE(p->onStage);
        EXPECT_FLOAT_EQ(p->unit->damage, 10.0f) << "BOY at prestige 1, level 1";
        EXPECT_FLOAT_EQ(p->unit->health, 100.0f);
    }
    // A second squad replaces the first.
    Pool().SetupStartingUnitByTalent(1);
    // If the second call added to the squad, there would be 3 + 1 = 4 heroes.
    EXPECT_EQ(Referee().players.size(), 1u);
    EXPECT_TRUE(Near(Pos(Referee().players[0]), General().unitPos[0]));
}

// The re-spawn keeps the order of the players list but closes the gaps between stands, and it
// reads the stats afresh from the saved records.
TEST_F(LevelLoad, HeroesRespawnInOrderWithTheirNewStatsAfterAnUpgrade) {
    Start();
    auto& records = Data().unitData->unitLvData;
    records[static_cast<int>(UnitClass::SUMO)].presLv = 1;
    records[static_cast<int>(UnitClass::SUMO)].level = 1;
    // Stands 4 and 7 are chosen so that ending up on 0 and 1 proves the heroes were placed anew.
    Pool().SpawnUnitWithInfo(static_cast<int>(UnitClass::SUMO), General().unitPos[4], true);
    Pool().SpawnUnitWithInfo(static_cast<int>(UnitClass::BOY), General().unitPos[7], true);
    // The level rises only after BOY has been spawned at level 1 with damage 10. The expected 20
    // can therefore come only from reading the record again.
    records[static_cast<int>(UnitClass::BOY)].level = 11;

    Pool().FixAvailableUnitAfterUpgrade();
    ASSERT_EQ(Referee().players.size(), 2u);
    EXPECT_EQ(Referee().players[0]->unit->unitClass, UnitClass::SUMO);
    EXPECT_EQ(Referee().players[1]->unit->unitClass, UnitClass::BOY);
    EXPECT_TRUE(Near(Pos(Referee().players[0]), General().unitPos[0]));
    EXPECT_TRUE(Near(Pos(Referee().players[1]), General().unitPos[1]));
    EXPECT_FLOAT_EQ(Referee().players[1]->unit->damage, 20.0f) << "BOY level 11: 10 + 1 x 10";
}

// Of the two classes unlocked here, only BOY also has a level, so both returning heroes must be
// BOY.
TEST_F(LevelLoad, HeroesComeBackAfterALossOnlyOfPlayableClasses) {
    Start();
    auto& records = Data().unitData->unitLvData;
    // Unlocked but never levelled: not offered.
    records[static_cast<int>(UnitClass::VIKING)].presLv = 1;
    // Level 0 is what keeps VIKING out; its prestige alone would count as unlocked.
    records[static_cast<int>(UnitClass::VIKING)].level = 0;
    UnitEvent::Instance()->SpawnAfterLose(2);
    // They fly in as lights and land on the first stands.
    EXPECT_TRUE(Referee().players.empty());
    // Steps the game until both heroes have landed, giving up after 8 seconds. ASSERT is needed
    // because the loop below indexes players 0 and 1.
    ASSERT_TRUE(h->RunUntil([&] { return Referee().players.size() == 2u; }, 8.0));
    // The lights land in the order they arrive, each on its own stand.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Referee().players[i]->unit->unitClass, UnitClass::BOY);
        // Either stand is accepted for either hero, because the order of arrival is not fixed.
        const bool onAStand = Near(Pos(Referee().players[i]), General().unitPos[0]) ||
                              Near(Pos(Referee().players[i]), General().unitPos[1]);
        EXPECT_TRUE(onAStand) << "hero " << i;
    }
    // Together with the loop above, this means that stands 0 and 1 each hold one hero.
    EXPECT_FALSE(Near(Pos(Referee().players[0]), Pos(Referee().players[1])));
}

// Covers both ways of loading: delayed with 1 as the first argument, immediate with 0.
TEST_F(LevelLoad, TheLoadAfterAResultWaitsThreeSeconds) {
    Start();
    Pool().SetupStartingUnitByTalent(2);
    Pool().StartReadJsonAndLoadMap(1, false);
    // The two steps bracket the wait: at 2.9 seconds the old squad still stands, at 2.9 + 0.2 =
    // 3.1 it is gone.
    h->AdvanceGameTime(2.9);
    EXPECT_EQ(Referee().players.size(), 2u) << "the field is cleared only after the wait";
    h->AdvanceGameTime(0.2);
    EXPECT_TRUE(Referee().players.empty());
    // The shipped level 1 is a single wave of three BOYs.
    EXPECT_EQ(Referee().enemies.size(), 3u);

    // The start-up load does not wait.
    Pool().SetupStartingUnitByTalent(2);
    // No game time passes between this call and the check, so the field must be cleared within the
    // call itself.
    Pool().StartReadJsonAndLoadMap(0, false);
    EXPECT_TRUE(Referee().players.empty());
}

// Both members point at string literals, which live as long as the program, so the test framework
// may copy these values freely.
struct BadMap {
    const char* name;
    const char* text; // nullptr: the file is missing
};

// Takes the scene helpers from LevelLoad and adds the parameter, so each bad map starts a scene of
// its own.
class UnreadableMap : public LevelLoad, public ::testing::WithParamInterface<BadMap> {};

// A bad level must not stop the game: the start, further frames and two more load attempts all
// run, and the saved progress stays as it was.
TEST_P(UnreadableMap, LeavesAnEmptyFieldNamesTheFileAndKeepsTheSave) {
    EditAssets([](const std::filesystem::path& root) {
        auto file = root / "levels" / "1.json";
        if (GetParam().text) {
            leveltest::WriteAll(file, GetParam().text);
        } else {
            std::filesystem::remove(file);
        }
    });
    Start();
    EXPECT_TRUE(Referee().enemies.empty());
    EXPECT_TRUE(Referee().players.empty());
    auto errors = Errors();
    // One single message has to name both the file and the level. Two messages with half the
    // information each would not pass.
    bool named = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("1.json") != std::string::npos && e.find("level 1") != std::string::npos;
    });
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    EXPECT_TRUE(named) << all;

    // These readings are the baseline for the loads that follow. A missing key reads as -1 both
    // times, so the comparison also holds when nothing has been stored.
    int level = h->Store().GetInt("level", -1), gold = h->Store().GetInt("gold", -1);
    std::string upgrades = h->Store().GetText("unitUpgrade", "");
    h->StepFrames(120);
    // Tries the same bad file again, once directly and once through the delayed load. Advancing
    // 3.5 seconds goes past the three-second wait, so the delayed attempt has run before the
    // checks.
    Pool().ReadJsonAndLoadMap2();
    Pool().StartReadJsonAndLoadMap(2, false);
    h->AdvanceGameTime(3.5);
    EXPECT_TRUE(h->Running());
    EXPECT_EQ(h->Store().GetInt("level", -1), level);
    EXPECT_EQ(h->Store().GetInt("gold", -1), gold);
    EXPECT_EQ(h->Store().GetText("unitUpgrade", ""), upgrades);
    EXPECT_TRUE(Referee().enemies.empty());
}

// Each case fails at another stage: no file, text that does not parse, a class above the last one
// (7), and counts beyond the limits. In the last case 2147483647 + 2 does not fit an int, so a
// plain sum could wrap to a small or negative number and slip under the limit. The names are used
// as test names unchanged, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableMap,
    ::testing::Values(BadMap{"missing", nullptr}, BadMap{"not_json", "{\"m_Waves\": [ {"},
                      BadMap{
                          "unknown_class",
                          R"({"m_WaveAmount": 1, "m_Waves": [{"units": [{"m_Type": 9, "m_Amount": 1}]}]})"},
                      // More than the crowd can field: the battle would never end.
                      BadMap{"second_wave_of_100000",
                             R"({"m_WaveAmount": 2, "m_MinLevel": 1, "m_MaxLevel": 10, "m_Waves": [)"
                             R"({"units": [{"m_Type": 0, "m_Amount": 3}]},)"
                             R"({"units": [{"m_Type": 0, "m_Amount": 100000}]}]})"},
                      BadMap{"amounts_whose_sum_overflows",
                             R"({"m_WaveAmount": 1, "m_MinLevel": 1, "m_MaxLevel": 10, "m_Waves": [)"
                             R"({"units": [{"m_Type": 0, "m_Amount": 2147483647}, {"m_Type": 0, "m_Amount": 2}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
