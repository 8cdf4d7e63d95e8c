// `brawlmore-sim validate` and the game refuse the same configuration: for every way of breaking a
// configuration file in the table, the game's own loader falls back with a warning naming the file and
// the member, and the asset check reports exactly one fault naming the same file and member.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>

#include "battle/AbilityConfig.h"
#include "battle/UnitInformation.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "game/ConfigAssets.h"
#include "levels/ArenaConfig.h"
#include "levels/LevelSet.h"
#include "levels/LevelTestSupport.h"
#include "levels/LevelValidator.h"

namespace fs = std::filesystem;
using leveltest::TempFolder;

namespace {

using Dom = nlohmann::ordered_json;

// One row of the table. The test applies edit to a parsed copy of file, then looks for file and
// member, joined into one text, in what the game and the check report. So member has to be spelled
// as the reports spell it, with the path and index for nested values, as in
// m_AbilityFactor[3].m_AbilityByLevel. The text in what also becomes the test's name, so two rows
// must not share it.
struct BrokenConfig {
    const char* what;
    std::string file; // relative to the assets folder, e.g. "config/LevelConfig.json"
    std::function<void(Dom&)> edit;
    std::string member; // named by both the game and the check
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter of a
// failing case. Without it the output would be a dump of the struct's raw bytes, so it has to stay
// in the same namespace as BrokenConfig.
void PrintTo(const BrokenConfig& b, std::ostream* os) {
    *os << b.what;
}

// Each line gets its own newline, the last one included. An empty list gives an empty text, so a
// failure message built with it simply ends there.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

// Every loader the game runs at start-up, on the assets folder set as the root; what each said.
std::vector<std::string> WhatTheGameSays() {
    // What an earlier test loaded is dropped first, so that the loads below read the current root.
    // The caller must therefore have set the root before calling this. The log is cleared after
    // the unloading and before the first load, which keeps earlier warnings out of the result.
    ConfigAssets::Unload();
    UnitInformation::Unload();
    ArenaConfig::Unload();
    engine::Log::ClearLines();
    ConfigAssets::LoadAll();
    // The ability configurations are dropped after LoadAll and before the loop, so that the loop's
    // calls to Of start with nothing held for them, whatever ran before.
    AbilityConfig::Unload();
    // The returned configurations are ignored; the calls are made for the warnings they leave in
    // the log. The cast relies on the classes being numbered from 0 to kUnitClassCount - 1 without
    // a gap.
    for (int c = 0; c < kUnitClassCount; ++c) {
        UnitInformation::Of(static_cast<UnitClass>(c));
        AbilityConfig::Of(static_cast<UnitClass>(c));
    }
    ArenaConfig::Get();
    std::vector<std::string> said;
    // Lines of other levels are left out, because the shipped files must yield an empty list and
    // an ordinary progress line would spoil that.
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning) said.push_back(line.text);
    // A refused level set comes back as an error value, so its text is added by hand next to the
    // warnings. The two rows that break config/LevelSet.json can then be judged like the others.
    if (auto set = LevelSet::Load(); !set) said.push_back(set.error());
    return said;
}

// Carries the row under test and puts the process-wide state back afterwards. The rows share one
// asset root and one set of loaded configurations, so without this a row could see what the one
// before it had broken.
class ConfigParity : public ::testing::TestWithParam<BrokenConfig> {
protected:
    // This runs after the test body has ended, and with it the life of the body's TempFolder. The
    // root must not go on naming that folder, and the broken values read from it must not reach
    // the next test.
    void TearDown() override {
        engine::Assets::SetRoot({});
        ConfigAssets::Unload();
        UnitInformation::Unload();
        AbilityConfig::Unload();
        ArenaConfig::Unload();
    }
};

// The baseline for the table. The shipped files give no warning and no fault, so when a row edits
// a copy of them, the single fault found there must come from that edit. If this test fails, look
// at it before the failures of the rows.
TEST(ConfigParityShipped, TheGameAndTheCheckAcceptWhatShips) {
    engine::Assets::SetRoot(leveltest::ShippedAssets());
    std::vector<std::string> said = WhatTheGameSays();
    // This test is a plain TEST without the fixture's TearDown, so it restores the root and
    // unloads by hand. The check further down is given its folder as an argument and does not
    // depend on the root set here.
    engine::Assets::SetRoot({});
    ConfigAssets::Unload();
    UnitInformation::Unload();
    AbilityConfig::Unload();
    ArenaConfig::Unload();
    EXPECT_TRUE(said.empty()) << Joined(said);
    LevelValidator::Report report = LevelValidator::Check(leveltest::ShippedAssets());
    EXPECT_TRUE(report.Clean()) << Joined(report.faults);
}

// Breaks one member in a private copy of the shipped assets, then puts the same folder to the
// game's loaders and to the check. Both halves search for the same text, which is what ties the
// two sets of rules together: a rule changed on one side alone makes its row fail.
TEST_P(ConfigParity, TheGameAndTheCheckRefuseItNamingFileAndMember) {
    const BrokenConfig& b = GetParam();
    TempFolder dir("parity");
    leveltest::CopyShippedAssets(dir.Path());
    const fs::path path = dir.Path() / b.file;
    // The ordered document keeps the members in the order of the file, so the rewritten file
    // differs from the shipped one in the edit and perhaps in layout. A file that is not valid
    // JSON makes parse throw, which fails the test.
    Dom dom = Dom::parse(leveltest::ReadAll(path));
    b.edit(dom);
    leveltest::WriteAll(path, dom.dump(4));
    // For the row "level gold gap 0" this gives config/LevelConfig.json: member 'lvGoldGap'. The
    // closing quote matters: a report about 'm_GunIndex[0]' does not satisfy a row that expects
    // 'm_GunIndex', nor the other way round.
    const std::string named = b.file + ": member '" + b.member + "'";

    engine::Assets::SetRoot(dir.Path());
    std::vector<std::string> said = WhatTheGameSays();
    // One matching line is enough here, since the game may say more than one thing about a broken
    // file. The check below is held to a stricter count.
    bool gameNamesIt = false;
    for (const auto& s : said)
        gameNamesIt |= s.find(named) != std::string::npos;
    // A failure here does not end the test, so the check's answer is still reported and one run
    // shows which of the two sides disagrees with the row.
    EXPECT_TRUE(gameNamesIt) << b.what << ": the game does not refuse it with '" << named << "'; it said:\n"
                             << Joined(said);

    LevelValidator::Report report = LevelValidator::Check(dir.Path());
    // Exactly one fault is demanded, so a check that also reported follow-up faults for the same
    // edit would fail. It is an ASSERT because the next statement reads faults[0], which an empty
    // list does not have.
    ASSERT_EQ(report.faults.size(), 1u) << b.what << "\n" << Joined(report.faults);
    EXPECT_NE(report.faults[0].find(named), std::string::npos)
        << b.what << ": expected '" << named << "' in\n"
        << report.faults[0];
}

// Makes an edit that replaces one top-level member; nested values need a lambda of their own. The
// lambda keeps the bare pointer, so member must be a string literal or live as long. The index
// operator adds a key that is not there, so a misspelt name would add a member and leave the
// intended one unbroken.
auto Set(const char* member, Dom value) {
    return [member, value](Dom& d) { d[member] = value; };
}

// The table is built when the tests are registered, before any of them runs, so it must not depend
// on a fixture or on the asset root. The indices in the edits count on the contents of the shipped
// files: indexing an array past its end fills the gap with nulls, and the row would then test
// something else.
std::vector<BrokenConfig> Cases() {
    const std::string ninja = "config/UnitInformation_Ninja.json";
    std::vector<BrokenConfig> cases = {
        // UnitInformation_*.json: every rule of UnitInformation::ValidateFor, and the reader's own.
        {"unit: no hero class", ninja, Set("unitClass", 8), "unitClass"},
        {"unit: another class", ninja, Set("unitClass", 0), "unitClass"},
        {"unit: no health", ninja, Set("m_BaseHealth", 0), "m_BaseHealth"},
        {"unit: standing still", "config/UnitInformation_Sumo.json", Set("runningSpeed", 0), "runningSpeed"},
        {"unit: no levels in a prestige", ninja, Set("maxPresLv", 0), "maxPresLv"},
        {"unit: more levels than the price table", ninja, Set("maxPresLv", 31), "maxPresLv"},
        {"unit: negative claim price", "config/UnitInformation_Viking.json", Set("claimPrice", -1),
         "claimPrice"},
        {"unit: negative ability count", ninja, Set("m_AbilityFactorAmount", -1), "m_AbilityFactorAmount"},
        {"unit: an ability row short", ninja,
         [](Dom& d) { d["m_AbilityFactor"][3]["m_AbilityByLevel"] = Dom::array(); },
         "m_AbilityFactor[3].m_AbilityByLevel"},
        {"unit: a member left out", "config/UnitInformation_Boy.json", [](Dom& d) { d.erase("atkSpd"); },
         "atkSpd"},
        {"unit: a text where a flag belongs", ninja, Set("m_CanPickWeapon", "yes"), "m_CanPickWeapon"},
        {"unit: a number beyond a float", "config/UnitInformation_Holigan.json", Set("m_BaseDmg", 1e39),
         "m_BaseDmg"},
        {"unit: a number where a name belongs", ninja, Set("unitSkinColour", 5), "unitSkinColour"},

        // AbilityConfig_*.json: every rule of the configurations' own checks, and the reader's.
        {"ability: another class", "config/AbilityConfig_Ninja.json", Set("m_UnitClass", 0), "m_UnitClass"},
        {"ability: no levels", "config/AbilityConfig_Boy.json", Set("attackTwicePercent", Dom::array()),
         "attackTwicePercent"},
        {"ability: a chance above 100 %", "config/AbilityConfig_Boy.json",
         [](Dom& d) { d["attackTwicePercent"][2] = 101; }, "attackTwicePercent[2]"},
        {"ability: a negative required prestige", "config/AbilityConfig_Holigan.json",
         Set("m_RequiredPresLevel", -1), "m_RequiredPresLevel"},
        {"ability: no gun model", "config/AbilityConfig_Brusker.json",
         [](Dom& d) { d["m_GunIndex"][0] = -1; }, "m_GunIndex[0]"},
        {"ability: a sword model for the gun", "config/AbilityConfig_Brusker.json",
         [](Dom& d) { d["m_GunIndex"][3] = 4; }, "m_GunIndex[3]"},
        {"ability: a warrior wait left out", "config/AbilityConfig_Warrior.json",
         [](Dom& d) { d.erase("m_TimeStart"); }, "m_TimeStart"},
        {"ability: a warrior shrunk to nothing", "config/AbilityConfig_Warrior.json", Set("m_SacaleRatio", 0),
         "m_SacaleRatio"},
        {"ability: a negative warrior boost", "config/AbilityConfig_Warrior.json",
         [](Dom& d) { d["boostStrengh"][1]["boostedHealth"] = -0.5; }, "boostStrengh[1].boostedHealth"},
        {"ability: a kunai fan wider than the aim offsets", "config/AbilityConfig_Ninja.json",
         [](Dom& d) { d["m_KunaiNumber"][4] = 8; }, "m_KunaiNumber[4]"},
        {"ability: a sumo taunting without pause", "config/AbilityConfig_Sumo.json",
         [](Dom& d) { d["m_TauntWaitingTime"][0] = 0; }, "m_TauntWaitingTime[0]"},
        {"ability: a viking threshold above full health", "config/AbilityConfig_Viking.json",
         [](Dom& d) { d["m_BoostedStrenght"][0]["m_HpThresHold"] = 130; },
         "m_BoostedStrenght[0].m_HpThresHold"},
        {"ability: a money rain on every throw", "config/AbilityConfig_Dollaro.json",
         [](Dom& d) { d["m_RainMoneyInfo"][1]["m_CdTime"] = 0; }, "m_RainMoneyInfo[1].m_CdTime"},
        {"ability: a knockout time without end", "config/AbilityConfig_Holigan.json",
         [](Dom& d) { d["m_KnockBackTime"][0] = 1e30; }, "m_KnockBackTime[0]"},
        {"ability: a text where a number belongs", "config/AbilityConfig_Sumo.json",
         Set("m_RequiredPresLevel", "one"), "m_RequiredPresLevel"},

        // LevelConfig.json: what would pay or take gold the rules never give.
        {"level gold base below 0", "config/LevelConfig.json", Set("lvGoldBase", -1000), "lvGoldBase"},
        {"level gold step below 0", "config/LevelConfig.json", Set("lvGoldIncrs", -25), "lvGoldIncrs"},
        {"level gold beyond the limit", "config/LevelConfig.json", Set("lvGoldBase", 2147483647),
         "lvGoldBase"},
        {"kill gold factor below 0", "config/LevelConfig.json", Set("killEnemyGoldFactor", -0.5),
         "killEnemyGoldFactor"},
        {"enemy step beyond the limit", "config/LevelConfig.json", Set("lvEnemyBase", 2147483647),
         "lvEnemyBase"},
        {"enemy step increment beyond the limit", "config/LevelConfig.json", Set("lvEnemyIncrs", 100000),
         "lvEnemyIncrs"},
        {"level time without end", "config/LevelConfig.json", Set("m_LvTimeOut", 1e300), "m_LvTimeOut"},
        {"level gold gap 0", "config/LevelConfig.json", Set("lvGoldGap", 0), "lvGoldGap"},

        // The other files the game reads.
        {"starting gold below 0", "config/GameConfig.json", Set("m_StartingGold", -1), "m_StartingGold"},
        {"one class record short", "config/UnitConfig.json", [](Dom& d) { d["unitLvData"].erase(7); },
         "unitLvData"},
        {"too few hero stands", "config/UnitGeneralInfor.json",
         [](Dom& d) { d["unitPos"].erase(d["unitPos"].begin() + 19, d["unitPos"].end()); }, "unitPos"},
        {"more hero stands than the crowd has room for", "config/UnitGeneralInfor.json",
         [](Dom& d) { d["unitPos"].push_back(d["unitPos"][0]); }, "unitPos"},
        {"one camera pose", "config/CamPosByMap.json", [](Dom& d) { d[0]["camPos"].erase(1); }, "[0].camPos"},
        {"no levels", "config/LevelSet.json", Set("maxLevel", 0), "maxLevel"},
        {"levels without end", "config/LevelSet.json", Set("maxLevel", 2147483647), "maxLevel"},
        {"arena: no stage", "config/Arena.json", Set("stageHalfSize", 0), "stageHalfSize"},
        {"arena: mesh not covering the stage", "config/Arena.json", [](Dom& d) { d["navArea"]["maxX"] = 1; },
         "navArea"},
        {"arena: no such layer", "config/Arena.json", Set("groundLayer", 32), "groundLayer"},
        {"arena: no way in", "config/Arena.json", Set("m_PosOutsides", Dom::array()), "m_PosOutsides"},
        {"arena: a way in on the stage", "config/Arena.json",
         [](Dom& d) {
             // The whole point is replaced, so no old coordinate survives. The braces become a
             // JSON object, not an array, because each inner pair starts with a string.
             d["m_PosOutsides"][2] = {{"x", 0}, {"y", 0}, {"z", 0}};
         },
         "m_PosOutsides[2]"},
        {"arena: a member left out", "config/Arena.json", [](Dom& d) { d.erase("floor"); }, "floor"},
        // Found by the config_file fuzz target: the game then ran without a navigation mesh.
        {"arena: a mesh too large to build", "config/Arena.json",
         [](Dom& d) {
             // All four bounds are replaced at once, giving an area of 2000 by 2000 units. The
             // minimums stay below the maximums, so it is the size that is refused, whereas the
             // earlier navArea row fails for covering too little.
             d["navArea"] = {{"minX", -1000}, {"minZ", -1000}, {"maxX", 1000}, {"maxZ", 1000}};
         },
         "navArea"},
        {"arena: a floor beyond the limit", "config/Arena.json", [](Dom& d) { d["floor"]["maxX"] = 1e30; },
         "floor"},

        // TreasureRates.json: the rows every box draws from.
        {"loot box: a gold row short", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Gold"].erase(5); }, "treasureRates_Gold"},
        {"loot box: a hero row short", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Hero"].erase(2); }, "treasureRates_Hero"},
        {"loot box: a level past the highest", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Weapon"][1]["value"] = 9; }, "treasureRates_Weapon[1].value"},
        {"loot box: a negative level", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Hero"][2]["value"] = -1; }, "treasureRates_Hero[2].value"},
        {"loot box: a coin row among the heroes", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Hero"][0]["type"] = 0; }, "treasureRates_Hero[0].type"},
        {"loot box: no such item type", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Weapon"][3]["type"] = 3; }, "treasureRates_Weapon[3].type"},
        {"loot box: a gold draw paying nothing", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Gold"][2]["value"] = 0; }, "treasureRates_Gold[2].value"},
        {"loot box: a weapon row in the gold list", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Gold"][0]["type"] = 1; }, "treasureRates_Gold[0].type"},
        {"loot box: a text where a level belongs", "config/TreasureRates.json",
         [](Dom& d) { d["treasureRates_Weapon"][0]["value"] = "one"; }, "treasureRates_Weapon[0].value"},

        // WinRewardsConfig.json: the chests of a won level.
        {"win rewards: no such item", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][0]["m_Items"][0]["m_Id"] = 12; }, "m_WinRewards[0].m_Items[0].m_Id"},
        {"win rewards: below gold", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][4]["m_Items"][1]["m_Id"] = -3; }, "m_WinRewards[4].m_Items[1].m_Id"},
        {"win rewards: nothing given", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][12]["m_Items"][0]["m_Amount"] = 0; },
         "m_WinRewards[12].m_Items[0].m_Amount"},
        {"win rewards: an amount beyond the limit", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][12]["m_Items"][0]["m_Amount"] = 1000001; },
         "m_WinRewards[12].m_Items[0].m_Amount"},
        {"win rewards: more items than reveal slots", "config/WinRewardsConfig.json",
         [](Dom& d) {
             // Four copies of the first entry bring the list to at least five. The copies are as
             // valid as the entry they came from, so the number of items is the one thing wrong,
             // and the report names the list and not an entry in it.
             for (int i = 0; i < 4; ++i)
                 d["m_WinRewards"][1]["m_Items"].push_back(d["m_WinRewards"][1]["m_Items"][0]);
         },
         "m_WinRewards[1].m_Items"},
        {"win rewards: an empty chest", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][3]["m_Items"] = Dom::array(); }, "m_WinRewards[3].m_Items"},
        {"win rewards: level 0", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][2]["m_Level"] = 0; }, "m_WinRewards[2].m_Level"},
        {"win rewards: a second free chest for a level", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][1]["m_Level"] = 1; }, "m_WinRewards[1].m_Free"},
        {"win rewards: a member left out", "config/WinRewardsConfig.json",
         [](Dom& d) { d["m_WinRewards"][5].erase("m_Free"); }, "m_WinRewards[5].m_Free"},

        // TalentItems.json: the twelve talents of the board.
        {"talents: one missing", "config/TalentItems.json", [](Dom& d) { d.erase(11); }, "[11]"},
        {"talents: out of order", "config/TalentItems.json", [](Dom& d) { d[4]["type"] = 5; }, "[4].type"},
        {"talents: a step of nothing", "config/TalentItems.json", [](Dom& d) { d[2]["valueByLevel"] = 0; },
         "[2].valueByLevel"},
        {"talents: a top below the start", "config/TalentItems.json", [](Dom& d) { d[6]["MaxValue"] = 1; },
         "[6].MaxValue"},
        {"talents: more points than the prices cover", "config/TalentItems.json",
         [](Dom& d) { d[7]["MaxValue"] = 1000; }, "[7].MaxValue"},
        {"talents: a member left out", "config/TalentItems.json", [](Dom& d) { d[0].erase("desciption"); },
         "[0].desciption"},

        // ListSimpleLock.json: the slots that open at a map level.
        {"level locks: a slot the bought rows govern", "config/ListSimpleLock.json",
         [](Dom& d) { d["simpleLocks"][2]["index"] = 28; }, "simpleLocks[2].index"},
        {"level locks: the starting hero's slot", "config/ListSimpleLock.json",
         [](Dom& d) { d["simpleLocks"][0]["index"] = 0; }, "simpleLocks[0].index"},
        {"level locks: a slot locked twice", "config/ListSimpleLock.json",
         [](Dom& d) { d["simpleLocks"][3]["index"] = 5; }, "simpleLocks[3].index"},
        {"level locks: level 0", "config/ListSimpleLock.json",
         [](Dom& d) { d["simpleLocks"][1]["level"] = 0; }, "simpleLocks[1].level"},
        {"level locks: a member left out", "config/ListSimpleLock.json",
         [](Dom& d) { d["simpleLocks"][4].erase("level"); }, "simpleLocks[4].level"},
    };
    // Every stat of a class below 0.
    for (const char* member : {"m_BaseDmg", "m_DmgIncrs", "m_BaseHealth", "m_HealthIncrs", "atkSpd",
                               "baseAtkSpd", "meleeWeaponRange", "meleeRange", "shootRange",
                               "basePriceFactor", "pricePresFactor", "runningSpeed"}) {
        // The member's name serves as the description, the edited key and the expected member, so
        // the test for m_BaseDmg ends in m_BaseDmg. Keeping the pointer inside Set is fine after
        // the loop, since the names are string literals.
        cases.push_back({member, "config/UnitInformation_Warrior.json", Set(member, -1), member});
    }
    return cases;
}

// The last argument builds the readable end of each test name. GoogleTest accepts letters, digits
// and underscores there and wants every name in the suite to be different. For example, "unit: no
// health" becomes unit__no_health, with one underscore for the colon and one for the space. Texts
// that differ in punctuation alone would collide.
INSTANTIATE_TEST_SUITE_P(Files, ConfigParity, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for characters outside ASCII.
    for (const char* p = info.param.what; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

} // namespace
