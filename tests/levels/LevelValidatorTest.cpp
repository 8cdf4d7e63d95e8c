// The asset check: the shipped folder is clean, and each way of breaking a copy is reported once,
// naming the file and the member.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>

#include "levels/LevelTestSupport.h"
#include "levels/LevelValidator.h"
#include "levels/MapJson.h"

namespace fs = std::filesystem;
using leveltest::TempFolder;
using leveltest::WriteAll;

namespace {

// Puts each fault on its own line, both for readable failure messages and for searching all faults
// at once.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

TEST(LevelValidator, ShippedAssetsAreClean) {
    LevelValidator::Report report = LevelValidator::Check(leveltest::ShippedAssets());
    EXPECT_TRUE(report.Clean()) << Joined(report.faults);
    EXPECT_GE(report.maxLevel, 10);
    // More files than maxLevel are allowed, since the level set may end before the last file;
    // fewer would mean a level without one.
    EXPECT_GE(report.levelFiles, report.maxLevel);
    EXPECT_GE(report.configFiles, 6);
}

// Rewrites one level of the copy through the map struct.
std::function<void(const fs::path&)> EditLevel(int level, std::function<void(MapJson&)> edit) {
    // Captures by value, because the returned function runs much later, when the test applies it,
    // and the arguments of this call are gone by then.
    return [level, edit](const fs::path& root) {
        fs::path path = root / "levels" / (std::to_string(level) + ".json");
        auto map = MapJson::ReadFile(path);
        // Inside the lambda ASSERT leaves only the lambda. The test is marked as failed but
        // carries on with the check of the folder.
        ASSERT_TRUE(map.ok()) << map.error();
        // The edit works on the loaded map in place, so members it does not touch are written back
        // with the values that were read.
        edit(map.value());
        ASSERT_TRUE(map.value().WriteFile(path).ok());
    };
}

std::function<void(const fs::path&)> WriteText(const char* relative, const char* text) {
    // Captures the two pointers and not the characters. That holds for string literals, which live
    // as long as the program; text from a temporary string would be gone when the function runs.
    return [relative, text](const fs::path& root) { WriteAll(root / relative, text); };
}

// One way to damage a copy of the assets, together with everything the check should then say.
struct Breakage {
    // Appears in failure messages and also becomes the test's name, so it must stay unique even
    // after other characters than letters and digits have turned into underscores.
    const char* what;
    std::function<void(const fs::path&)> apply;
    // Every fault expected, each by a piece of its text after the folder.
    std::vector<std::string> faults;
};

// GoogleTest finds this through the namespace of Breakage and shows the description; otherwise it
// would fall back to dumping the object's bytes.
void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.what;
}

class BrokenCopy : public ::testing::TestWithParam<Breakage> {};

// Each case breaks a new copy, so damage never adds up between cases and the faults found belong
// to this one alone.
TEST_P(BrokenCopy, IsReportedWithFileAndMember) {
    const Breakage& b = GetParam();
    TempFolder dir("validate");
    leveltest::CopyShippedAssets(dir.Path());
    b.apply(dir.Path());

    LevelValidator::Report report = LevelValidator::Check(dir.Path());
    // Fatal on purpose of the loop below, which uses the same index in both lists. The equal size
    // also shows that one breakage does not trigger further faults elsewhere.
    ASSERT_EQ(report.faults.size(), b.faults.size()) << b.what << "\n" << Joined(report.faults);
    // Ends in a slash, so that what follows in a fault is the path inside the folder, such as
    // "levels/4.json".
    const std::string prefix = dir.Path().generic_string() + "/";
    for (size_t i = 0; i < b.faults.size(); ++i) {
        EXPECT_EQ(report.faults[i].rfind(prefix, 0), 0u) << report.faults[i];
        // The expected text may be just a piece of the fault, so a case can name the file and
        // member and leave the rest of the wording open.
        EXPECT_NE(report.faults[i].find(b.faults[i]), std::string::npos)
            << b.what << ": expected '" << b.faults[i] << "' in\n"
            << report.faults[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCopy,
    ::testing::Values(
        Breakage{"wave count differs", EditLevel(4, [](MapJson& m) { m.m_WaveAmount = 3; }),
                 {"levels/4.json: member 'm_WaveAmount': 3 but 'm_Waves' holds 2 waves"}},
        Breakage{"no waves", EditLevel(4, [](MapJson& m) { m.m_WaveAmount = 0; m.m_Waves.clear(); }),
                 {"levels/4.json: member 'm_WaveAmount': must be at least 1"}},
        Breakage{"an empty wave", EditLevel(6, [](MapJson& m) { m.m_Waves[1].units[0].m_Amount = 0; m.m_Waves[1].units[1].m_Amount = 0; }),
                 {"levels/6.json: member 'm_Waves[1]': holds no enemy"}},
        Breakage{"first wave beyond the enemy positions",
                 EditLevel(2, [](MapJson& m) { m.m_Waves[0].units[0].m_Amount = 13; }),
                 {"levels/2.json: member 'm_Waves[0]': the first wave holds 13 enemies but there are only 12"}},
        Breakage{"not JSON", WriteText("levels/8.json", "{\"m_Mode\": 0,"), {"levels/8.json: malformed JSON"}},
        Breakage{"wrong member type", WriteText("levels/8.json", R"({"m_Waves": [{"units": [{"m_Amount": "2"}]}]})"),
                 {"levels/8.json: member 'm_Waves[0].units[0].m_Amount': expected an integer"}},
        Breakage{"negative amount", EditLevel(9, [](MapJson& m) { m.m_Waves[1].units[2].m_Amount = -1; }),
                 {"levels/9.json: member 'm_Waves[1].units[2].m_Amount': must not be negative"}},
        Breakage{"unknown class", EditLevel(9, [](MapJson& m) { m.m_Waves[0].units[1].m_Type = 8; }),
                 {"levels/9.json: member 'm_Waves[0].units[1].m_Type': 8 is no enemy class"}},
        Breakage{"boss mode out of range", EditLevel(3, [](MapJson& m) { m.m_Mode = 2; }),
                 {"levels/3.json: member 'm_Mode'"}},
        Breakage{"missing level", [](const fs::path& root) { fs::remove(root / "levels" / "7.json"); },
                 {"levels/7.json: missing; every level from 1 to maxLevel"}},
        Breakage{"missing unit poses", [](const fs::path& root) { fs::remove(root / "anim" / "UnitPoses.json"); },
                 {"anim/UnitPoses.json: missing or unreadable; units would stand in the neutral pose"}},
        Breakage{"damaged unit poses", WriteText("anim/UnitPoses.json", R"({"poses": {"Run": {"lean": [[0.5, 1], [0.2, 3]]}}})"),
                 {"anim/UnitPoses.json: pose \"Run\" channel \"lean\" has key times going backwards"}},
        Breakage{"maxLevel beyond the files", WriteText("config/LevelSet.json", R"({"maxLevel": 61})"),
                 {"levels/61.json: missing"}},
        Breakage{"one level with other bounds", EditLevel(15, [](MapJson& m) { m.m_MaxLevel = 19; }),
                 {"levels/15.json: member 'm_MaxLevel': level 15 lies in the area 11-20 opened by level 11"}},
        Breakage{"max not above min", EditLevel(1, [](MapJson& m) { m.m_MaxLevel = 1; }),
                 {"levels/1.json: member 'm_MaxLevel': must be above m_MinLevel 1, found 1"}},
        Breakage{"area not holding its own level", EditLevel(11, [](MapJson& m) { m.m_MinLevel = 12; }),
                 {"levels/11.json: member 'm_MinLevel': the area 12-20 does not hold level 11"}},
        Breakage{"areas overlap",
                 [](const fs::path& root) {
                     // All ten levels of the area move together and so still agree with level 11,
                     // which opens it. What remains is a single fault: the area begins at 10,
                     // where the previous one ends.
                     for (int level = 11; level <= 20; ++level)
                         EditLevel(level, [](MapJson& m) { m.m_MinLevel = 10; })(root);
                 },
                 {"levels/11.json: member 'm_MinLevel': the 2nd area should begin at level 11, right after the previous one, found 10"}},
        Breakage{"area in the wrong environment", EditLevel(23, [](MapJson& m) { m.m_MapEnvi = 1; }),
                 {"levels/23.json: member 'm_MapEnvi': level 23 lies in the 3rd area, which shows environment 2, found 1"}},
        Breakage{"environment that does not exist", EditLevel(1, [](MapJson& m) { m.m_MapEnvi = 6; }),
                 {"levels/1.json: member 'm_MapEnvi': 6 is no environment",
                  "levels/1.json: member 'm_MapEnvi': level 1 lies in the 1st area, which shows environment 0"}},
        // Counts beyond their limits: refused with the file and the member, and nothing runs without end.
        Breakage{"maxLevel beyond the limit", WriteText("config/LevelSet.json", R"({"maxLevel": 2147483647})"),
                 {"config/LevelSet.json: member 'maxLevel': must be at most 1000, found 2147483647"}},
        Breakage{"maxLevel just beyond the limit", WriteText("config/LevelSet.json", R"({"maxLevel": 1001})"),
                 {"config/LevelSet.json: member 'maxLevel': must be at most 1000, found 1001"}},
        Breakage{"area end without bound", EditLevel(51, [](MapJson& m) { m.m_MaxLevel = 2147483647; }),
                 {"levels/51.json: member 'm_MaxLevel': must be at most 1000, found 2147483647"}},
        Breakage{"wave count without bound", EditLevel(10, [](MapJson& m) { m.m_WaveAmount = 2147483647; }),
                 {"levels/10.json: member 'm_WaveAmount': must be at most 10, found 2147483647"}},
        Breakage{"more waves than a level may hold",
                 EditLevel(10, [](MapJson& m) { m.m_Waves.resize(11, m.m_Waves[0]); }),
                 {"levels/10.json: member 'm_Waves': holds 11 waves, more than the 10 a level may hold"}},
        Breakage{"a wave's amounts overflow",
                 EditLevel(9, [](MapJson& m) {
                     // Clears the other entries, so that the total is exactly the number in the
                     // expected text.
                     for (auto& u : m.m_Waves[1].units) u.m_Amount = 0;
                     m.m_Waves[1].units[0].m_Amount = 2147483647;
                     // 2147483647 + 2 = 2147483649 no longer fits a 32-bit int and would wrap to a
                     // negative count, which slips under an upper limit. The expected text
                     // therefore demands the true sum.
                     m.m_Waves[1].units[1].m_Amount = 2;
                 }),
                 {"levels/9.json: member 'm_Waves[1]': holds 2147483649 enemies, more than the 90 a wave may hold"}},
        Breakage{"a second wave of 100000 enemies",
                 EditLevel(9, [](MapJson& m) {
                     for (auto& u : m.m_Waves[1].units) u.m_Amount = 0;
                     // Within the range of an int, unlike the case before, so this one tests the
                     // limit of a wave and not the summing.
                     m.m_Waves[1].units[0].m_Amount = 100000;
                 }),
                 {"levels/9.json: member 'm_Waves[1]': holds 100000 enemies, more than the 90 a wave may hold"}},
        Breakage{"a level file beyond the last level", WriteText("levels/1001.json", "{}"),
                 {"levels/1001.json: level 1001 is beyond the last level a game may have (1000)"}},
        Breakage{"level file with another name", WriteText("levels/07.json", "{}"),
                 {"levels/07.json: not a level number"}},
        Breakage{"configuration of the wrong type",
                 WriteText("config/LevelConfig.json", R"({"lvGoldBase": "150"})"),
                 {"config/LevelConfig.json: member 'lvGoldBase': expected an integer"}},
        Breakage{"configuration missing a member", WriteText("config/LevelSet.json", "{}"),
                 {"config/LevelSet.json: member 'maxLevel': missing"}},
        Breakage{"configuration failing its own check", WriteText("config/LevelSet.json", R"({"maxLevel": 0})"),
                 {"config/LevelSet.json: member 'maxLevel': must be at least 1"}},
        Breakage{"configuration file missing", [](const fs::path& root) { fs::remove(root / "config" / "GameConfig.json"); },
                 {"config/GameConfig.json: missing"}},
        Breakage{"unknown configuration file that is not JSON", WriteText("config/Notes.json", "[1, 2"),
                 {"config/Notes.json: malformed JSON"}}),
    [](const ::testing::TestParamInfo<Breakage>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test: "a wave's amounts overflow" becomes "a_wave_s_amounts_overflow".
        std::string name = info.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Shows that the first wave's limit follows the number of positions in the configuration and is
// not fixed at 12.
TEST(LevelValidator, FewerEnemyPositionsTightenTheFirstWave) {
    TempFolder dir("validate-positions");
    leveltest::CopyShippedAssets(dir.Path());
    // Ten positions: the first waves of 11 and 12 enemies no longer fit (levels 43-60 outside the breathers).
    std::string general = leveltest::ReadAll(dir.Path() / "config" / "UnitGeneralInfor.json");
    // Edits the parsed document and not the text, so only the list of positions changes and the
    // other members keep their values.
    auto dom = nlohmann::json::parse(general);
    // Keeps indices 0 to 9. The list must hold at least ten positions, or the start of the erased
    // range would lie past its end.
    dom["enemyPos"].erase(dom["enemyPos"].begin() + 10, dom["enemyPos"].end());
    WriteAll(dir.Path() / "config" / "UnitGeneralInfor.json", dom.dump(4));
    LevelValidator::Report report = LevelValidator::Check(dir.Path());
    // Without this, an empty report would pass the loop below without checking anything.
    ASSERT_FALSE(report.Clean());
    // The text ends in "holds 1" to match counts of 11 and 12 alike, and any fault of another kind
    // fails, so the shorter list must cause no other complaint.
    for (const auto& f : report.faults)
        EXPECT_NE(f.find("member 'm_Waves[0]': the first wave holds 1"), std::string::npos) << f;
    // The two levels lie on either side of the new limit: in the design table the first wave of
    // level 43 holds 4 + 4 + 3 = 11 enemies, that of level 41 holds 4 + 3 + 3 = 10.
    EXPECT_NE(Joined(report.faults).find("levels/43.json"), std::string::npos);
    EXPECT_EQ(Joined(report.faults).find("levels/41.json"), std::string::npos) << "ten enemies still fit";
}

} // namespace
