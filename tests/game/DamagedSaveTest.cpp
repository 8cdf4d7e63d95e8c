// A damaged or hand-edited save starts the game with a warning naming the key, repairs the bad value
// in memory and keeps every other key.
#include <gtest/gtest.h>

#include <variant>

#include "SaveTestWorld.h"
#include "game/DataKey.h"

using namespace gametest;

namespace {

using Edit = std::function<void(engine::KeyValueStore&)>;
using StoredValue = std::variant<int, float, std::string>;

// Takes a good save, spoils one key between two starts, and checks how the game recovers. A case
// holds the edit, the key it touches, the warnings expected and a closing check; the shared test
// writes the baseline, quits, applies the edit, starts again and compares. The other baseline keys
// must come back with the same type and value. A last test follows one repair further, until it is
// written to the store and the next start has nothing to report.
struct Damage {
    const char* name;
    std::string key; // the damaged key: the only one allowed to change
    Edit edit;
    std::vector<std::string> warned; // each must appear in one warning
    std::function<void(DataManager&, engine::KeyValueStore&)> check;
};

// Makes GoogleTest show the case's name in failure output instead of the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Written into record 1 by SaveBaseline and compared again after the damaged start, so both sides
// use the same values.
const UnitLevelData kBrusker{"Brusker", 1, 3, 2};

// The save every case damages: a player at level 5 with Brusker unlocked and keys of other folders.
const std::vector<std::pair<std::string, StoredValue>>& Baseline() {
    // Static, so the returned reference stays valid. The gold, gem, level, Talent3, ID_Inve9,
    // TotalTimePlay and freeGemCdTime values must match what SaveBaseline stores; the remaining
    // keys are left by the game's own start. unitUpgrade is not listed because the test compares
    // its record separately.
    static const std::vector<std::pair<std::string, StoredValue>> keys = {
        {DataKey::isStart, 1},    {DataKey::level, 5},
        {DataKey::gold, 777},     {DataKey::gem, 12},
        {DataKey::interAds, 1},   {DataKey::m_RateUs, 1},
        {"Talent3", 2},           {"ID_Inve9", 4},
        {"TotalTimePlay", 12.5f}, {DataKey::freeGemCdTime, std::string("120")},
    };
    return keys;
}

// Keeps the stored type as well as the value: variants holding different types are unequal, so a
// key that turned from int to text is caught. A key that is absent falls to the last branch and
// reads as "<missing>", which shows up in the failure text.
StoredValue Read(const engine::KeyValueStore& s, const std::string& key) {
    switch (s.TypeOf(key)) {
    case engine::StoreType::Int:
        return s.GetInt(key);
    case engine::StoreType::Float:
        return s.GetFloat(key);
    default:
        return s.GetText(key, "<missing>");
    }
}

// A first start has the first class unlocked at level 1 and the other seven at 0. The size is
// asserted first because the lines below index the list; a failure there leaves this helper but
// not the calling test.
void ExpectFirstStartRecords(const std::vector<UnitLevelData>& list) {
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].presLv, 1);
    EXPECT_EQ(list[0].level, 1);
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list[i].presLv, 0) << i;
        EXPECT_EQ(list[i].level, 0) << i;
    }
    for (const auto& r : list)
        EXPECT_EQ(r.videoClaim, 0) << r.name;
}

// Builds C0 to C8, one record more than there are classes. The comma goes before each record
// except the first, which keeps the array valid JSON so that the count is the sole fault.
std::string NineRecords() {
    std::string t = "[";
    for (int i = 0; i < 9; ++i)
        t += std::string(i ? "," : "") + R"({"name":"C)" + std::to_string(i) + R"(","presLv":1,"level":2})";
    return t + "]";
}

// The expected warnings are substrings of the joined log, so a case can check the key and the
// reason without the full line. Keys with a replacement value name it in the warning, and the
// check function then confirms that value.
std::vector<Damage> Cases() {
    // The explicit return type makes this hand out the live list; without it the vector would be
    // copied on each call. The checks below capture the lambda by copy, so they stay usable after
    // this function returns.
    auto records = [](DataManager& d) -> std::vector<UnitLevelData>& { return d.unitData->unitLvData; };
    return {
        {"gold holds a text",
         DataKey::gold,
         [](auto& s) { s.SetText(DataKey::gold, "lots"); },
         {R"("gold" holds a text ("lots") where an int belongs; using 300)"},
         [](DataManager& d, engine::KeyValueStore& s) {
             EXPECT_EQ(d.GetGold(), 300);
             // The store is checked as well as the getter: the default was put back as an int, so
             // the wrong type does not linger there.
             EXPECT_EQ(s.TypeOf(DataKey::gold), engine::StoreType::Int);
         }},
        {"gem holds a float",
         DataKey::gem,
         [](auto& s) { s.SetFloat(DataKey::gem, 2.5f); },
         {R"("gem" holds a float (2.5) where an int belongs; using 0)"},
         [](DataManager& d, engine::KeyValueStore&) { EXPECT_EQ(d.GetGem(), 0); }},
        {"negative gold",
         DataKey::gold,
         [](auto& s) { s.SetInt(DataKey::gold, -2147483472); },
         {R"("gold" is -2147483472, which is below 0; using 0)"},
         [](DataManager& d, engine::KeyValueStore& s) {
             // Negative gold becomes 0, whereas gold of the wrong type becomes the starting 300. A
             // number that is merely too low is raised to its limit.
             EXPECT_EQ(d.GetGold(), 0);
             EXPECT_EQ(s.GetInt(DataKey::gold), 0);
         }},
        {"negative gem",
         DataKey::gem,
         [](auto& s) { s.SetInt(DataKey::gem, -30); },
         {R"("gem" is -30, which is below 0; using 0)"},
         [](DataManager& d, engine::KeyValueStore& s) {
             EXPECT_EQ(d.GetGem(), 0);
             EXPECT_EQ(s.GetInt(DataKey::gem), 0);
         }},
        {"level holds a text",
         DataKey::level,
         [](auto& s) { s.SetText(DataKey::level, "five"); },
         {R"("level" holds a text ("five") where an int belongs; using 1)"},
         [](DataManager& d, engine::KeyValueStore&) { EXPECT_EQ(d.GetCurrentLevel(), 1); }},
        {"a negative level",
         DataKey::level,
         [](auto& s) { s.SetInt(DataKey::level, -3); },
         {R"("level" is -3, but levels start at 1; using 1)"},
         [](DataManager& d, engine::KeyValueStore& s) {
             // The limit for levels is 1, not 0, so -3 is raised to 1 here, and the next case
             // shows that 0 is rejected too.
             EXPECT_EQ(d.GetCurrentLevel(), 1);
             EXPECT_EQ(s.GetInt(DataKey::level), 1);
         }},
        {"level zero",
         DataKey::level,
         [](auto& s) { s.SetInt(DataKey::level, 0); },
         {R"("level" is 0)"},
         [](DataManager& d, engine::KeyValueStore&) { EXPECT_EQ(d.GetCurrentLevel(), 1); }},
        {"interAds holds a text",
         DataKey::interAds,
         [](auto& s) { s.SetText(DataKey::interAds, "yes"); },
         {R"("interAds" holds a text ("yes") where an int belongs; using 1)"},
         [](DataManager& d, engine::KeyValueStore&) { EXPECT_EQ(d.gameData->interAds, 1); }},
        {"isStart holds a text: still a later start",
         DataKey::isStart,
         [](auto& s) { s.SetText(DataKey::isStart, "true"); },
         {R"("isStart" holds a text ("true"))"},
         [](DataManager& d, engine::KeyValueStore&) {
             EXPECT_EQ(d.gameData->isStart, 1);
             // Had the unreadable flag counted as a first start, gold would have been reset to
             // 300. Keeping 777 shows that the player's progress survives.
             EXPECT_EQ(d.GetGold(), 777);
         }},
        {"unitUpgrade is not JSON",
         DataKey::unitUpgrade,
         [](auto& s) { s.SetText(DataKey::unitUpgrade, R"([{"name":"Boy",)"); },
         {R"("unitUpgrade": malformed JSON at byte)", "every hero class starts as on a first start"},
         [=](DataManager& d, engine::KeyValueStore& s) {
             ExpectFirstStartRecords(records(d));
             // Unlike the gold repair, this one leaves the bad text in the store. The records in
             // use are the first-start ones, and the text is replaced at a later save.
             EXPECT_EQ(s.GetText(DataKey::unitUpgrade), R"([{"name":"Boy",)") << "repaired in memory only";
         }},
        {"unitUpgrade is an object",
         DataKey::unitUpgrade,
         [](auto& s) { s.SetText(DataKey::unitUpgrade, R"({"name":"Boy","presLv":3,"level":4})"); },
         {R"("unitUpgrade" is an object, not an array; every hero class starts as on a first start)"},
         [=](DataManager& d, engine::KeyValueStore&) { ExpectFirstStartRecords(records(d)); }},
        {"unitUpgrade holds an int",
         DataKey::unitUpgrade,
         [](auto& s) { s.SetInt(DataKey::unitUpgrade, 5); },
         {R"("unitUpgrade" holds an int (5) where a text belongs)"},
         [=](DataManager& d, engine::KeyValueStore&) { ExpectFirstStartRecords(records(d)); }},
        {"unitUpgrade is missing",
         DataKey::unitUpgrade,
         [](auto& s) { s.DeleteKey(DataKey::unitUpgrade); },
         {R"("unitUpgrade" is missing)"},
         [=](DataManager& d, engine::KeyValueStore&) { ExpectFirstStartRecords(records(d)); }},
        {"unitUpgrade elements of the wrong types",
         DataKey::unitUpgrade,
         [](auto& s) {
             // The literals join into one array of four elements with faults at different depths.
             // Element 0 is no record at all, elements 1 and 2 have bad members, and element 3 is
             // sound, so recovery can be checked per record and per member.
             s.SetText(DataKey::unitUpgrade, R"([1,{"name":7,"presLv":"x","level":2,"videoClaim":true},)"
                                             R"({"name":"Warrior","presLv":-1,"level":3.5},)"
                                             R"({"name":"Ninja","presLv":2,"level":6,"videoClaim":1}])");
         },
         {R"("unitUpgrade"[0] is a number (1), not a record; Boy starts as on a first start)",
          R"("unitUpgrade"[1].name: expected a string, found a number (7); using "Brusker")",
          R"("unitUpgrade"[1].presLv: expected an integer, found a string ("x"); using 0)",
          R"("unitUpgrade"[1].videoClaim: expected an integer, found a boolean (true); using 0)",
          R"("unitUpgrade"[2].presLv is -1, which is below 0; using 0)",
          R"("unitUpgrade"[2].level: expected an integer, found a number (3.5); using 0)"},
         [=](DataManager& d, engine::KeyValueStore&) {
             const auto& list = records(d);
             // Element 0 was the number 1, so the whole record takes its first-start values, which
             // for the first class are 1 and 1.
             EXPECT_EQ(list[0].presLv, 1);
             EXPECT_EQ(list[0].level, 1);
             EXPECT_EQ(list[1].name, "Brusker");
             EXPECT_EQ(list[1].presLv, 0);
             EXPECT_EQ(list[1].level, 2) << "the good members of a damaged record still load";
             EXPECT_EQ(list[2].presLv, 0);
             // A level of 3.5 is not rounded or cut to 3; it counts as the wrong type and becomes
             // 0.
             EXPECT_EQ(list[2].level, 0);
             EXPECT_EQ(list[3].presLv, 2) << "a good record after bad ones loads";
             EXPECT_EQ(list[3].level, 6);
             EXPECT_EQ(list[3].videoClaim, 1);
         }},
        {"unitUpgrade with more records than classes",
         DataKey::unitUpgrade,
         [](auto& s) { s.SetText(DataKey::unitUpgrade, NineRecords()); },
         {R"("unitUpgrade" holds 9 records for 8 hero classes; the extra ones are ignored)"},
         [=](DataManager& d, engine::KeyValueStore&) {
             // Index 7 is the last class and holds the eighth record, so the one dropped is C8 at
             // the end and nothing has shifted.
             EXPECT_EQ(records(d)[7].name, "C7");
             EXPECT_EQ(records(d)[7].level, 2);
         }},
        {"another folder's int key holds a text",
         "Talent3",
         [](auto& s) { s.SetText("Talent3", "high"); },
         {R"("Talent3" holds a text ("high") where an int belongs; it reads as its default (-1))"},
         [](DataManager&, engine::KeyValueStore& s) {
             // The warning says how the key will read, but the stored text stays, in contrast to
             // gold and level.
             EXPECT_EQ(s.GetText("Talent3"), "high") << "left for its owner to rewrite";
         }},
        {"a cooldown key holds an int",
         DataKey::freeGemCdTime,
         [](auto& s) { s.SetInt(DataKey::freeGemCdTime, 5); },
         {R"("freeGemCdTime" holds an int (5) where a text belongs)"},
         [](DataManager&, engine::KeyValueStore&) {}},
    };
}

// Runs once per row of Cases, with the save helpers of the base world and the row from GetParam.
class DamagedSave : public SaveTestWorld, public ::testing::WithParamInterface<Damage> {
protected:
    // Plays a real first session to create the save, so its format is whatever the game itself
    // writes.
    void SaveBaseline() {
        Start();
        Data().SetGold(777);
        Data().SetGem(12);
        Data().SetGameLevel(5);
        Data().unitData->unitLvData[1] = kBrusker;
        // Changing the record in memory is not enough; this call turns the records into the
        // unitUpgrade text, and it must follow the assignment above.
        Data().SaveUnitUpgradeInfor();
        Store().SetInt("Talent3", 2);
        Store().SetInt("ID_Inve9", 4);
        Store().SetFloat("TotalTimePlay", 12.5f);
        Store().SetText(DataKey::freeGemCdTime, "120");
        // Quit ends the session that wrote the save. The unload then drops Brusker's record from
        // the configuration kept in memory; otherwise a later start could find it there and hide a
        // failed load.
        H().Quit();
        ConfigAssets::Unload();
    }
};

TEST_P(DamagedSave, StartsReportsTheKeyAndKeepsTheOthers) {
    const Damage& c = GetParam();
    SaveBaseline();
    // The edit falls between the two sessions, so the running game can neither see it nor
    // overwrite it.
    EditSave(c.edit);
    // Clears what the first session logged, so the warnings compared below belong to the damaged
    // start.
    engine::Log::ClearLines();
    Start();
    // A few frames run so that trouble appearing after the launch itself is caught too.
    H().StepFrames(3);
    ASSERT_TRUE(H().Running());

    std::string warnings = Joined(Warnings());
    for (const std::string& part : c.warned)
        EXPECT_TRUE(Contains(warnings, part)) << "missing: " << part << "\nin:\n" << warnings;
    // Compares the joined texts, so the kept reports and the logged warnings must agree in number,
    // wording and order.
    EXPECT_EQ(Joined(Data().SaveProblems()), warnings) << "every report is kept for the game to show";

    for (const auto& [key, value] : Baseline()) {
        // The damaged key may have been repaired or left alone; its own case decides which is
        // right.
        if (key == c.key) continue;
        EXPECT_EQ(Read(Store(), key), value) << key;
    }
    // When unitUpgrade itself was damaged, the record is expected to be lost or changed, so it is
    // compared for the other keys alone.
    if (c.key != DataKey::unitUpgrade) {
        const UnitLevelData& b = Data().unitData->unitLvData[1];
        EXPECT_EQ(b.presLv, kBrusker.presLv);
        EXPECT_EQ(b.level, kBrusker.level);
        EXPECT_EQ(b.videoClaim, kBrusker.videoClaim);
    }
    c.check(Data(), Store());
}

// Test names allow just letters, digits and underscores, so "gold holds a text" becomes
// "gold_holds_a_text". The names must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Saves, DamagedSave, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

class DamagedSaveRepair : public SaveTestWorld {};

TEST_F(DamagedSaveRepair, TheRepairIsWrittenWithTheNextNormalSaveOfThatKey) {
    Start();
    H().Quit();
    EditSave([](auto& s) { s.SetText(DataKey::unitUpgrade, "not json"); });
    // As in SaveBaseline, the records of the first session must not be carried into the second one
    // through the loaded configuration.
    ConfigAssets::Unload();
    Start();
    // Starting has repaired the records in memory but has not written them back.
    EXPECT_EQ(Store().GetText(DataKey::unitUpgrade), "not json");
    // Going to the background is a normal save point, and it writes the repaired records over the
    // bad text. The expected text is made from the live unit configuration, which holds those
    // records.
    H().EnterBackground();
    EXPECT_EQ(Store().GetText(DataKey::unitUpgrade),
              DataManager::UnitUpgradeText(ConfigAssets::Units().unitLvData));
    H().ExitBackground();

    // Once repaired the next start is clean.
    engine::Log::ClearLines();
    // The log was cleared just before, so a warning found now would come from this start, which
    // reads the rewritten text.
    Restart();
    EXPECT_TRUE(Warnings().empty()) << Joined(Warnings());
}

} // namespace
