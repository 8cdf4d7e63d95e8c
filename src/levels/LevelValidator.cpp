/*
 * Checks an assets folder and gathers the problems as text instead of stopping at the first one.
 * The configuration is read first, because it supplies the last level and the number of enemy
 * positions that the level checks compare against. The level files are then parsed into a map
 * ordered by number and checked one by one, next for gaps, and last for areas that follow on from
 * each other. Faults are collected in three groups and joined at the end: configuration, levels in
 * ascending order, then the rest.
 */
#include "levels/LevelValidator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <system_error>

#include "battle/AbilityConfig.h"
#include "battle/UnitInformation.h"
#include "battle/UnitPoses.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "game/ConfigAssets.h"
#include "game/ConfigFile.h"
#include "levels/ArenaConfig.h"
#include "levels/LevelSet.h"
#include "levels/MAPENVI.h"
#include "levels/MapJson.h"

namespace fs = std::filesystem;

namespace {

std::string Member(const std::string& file, const std::string& member, const std::string& what) {
    return file + ": member '" + member + "': " + what;
}

// 11, 12 and 13 take "th" although they end in 1, 2 and 3, and so do 111 to 113, which is why the
// last two digits are tested first: 1st, 11th, 21st, 112th.
std::string Ordinal(int n) {
    int mod100 = n % 100;
    const char* suffix = "th";
    if (mod100 < 11 || mod100 > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

// "12" -> 12; anything else (including "012", which no asset lookup would find) -> nothing.
std::optional<int> LevelNumber(const std::string& stem) {
    // At most six digits, so the largest value is 999999 and stoi below cannot overflow an int.
    if (stem.empty() || stem.size() > 6 || stem.front() == '0') return std::nullopt;
    if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(stem);
}

std::vector<fs::path> JsonFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception.
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the reports repeatable. The order is
    // by path text, so 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    return files;
}

// The state of a single check. Its methods fill shared members that later ones read, and Run moves
// the report out, so an object is meant for one Run.
class Checker {
public:
    explicit Checker(fs::path dir) : dir_(std::move(dir)) {}
    Checker(fs::path dir, int level, std::string text)
        : dir_(std::move(dir)), editedLevel_(level), editedText_(std::move(text)) {}

    // The order of the calls matters. CheckConfig sets enemyPosCount_ for CheckLevel and maxLevel_
    // for the last two checks; ReadLevels fills maps_ and present_; CheckCoverage must settle
    // maxLevel_ before CheckAreas walks up to it.
    LevelValidator::Report Run() {
        CheckConfig();
        ReadLevels();
        for (auto& [level, map] : maps_)
            CheckLevel(level, map);
        CheckCoverage();
        CheckAreas();
        report_.faults = std::move(configFaults_);
        // levelFaults_ is keyed by level number, so faults found in different passes come out
        // together for each level, with level 2 before level 10.
        for (auto& [level, faults] : levelFaults_)
            report_.faults.insert(report_.faults.end(), faults.begin(), faults.end());
        report_.faults.insert(report_.faults.end(), otherFaults_.begin(), otherFaults_.end());
        report_.maxLevel = maxLevel_;
        // report_ is a member, which a return statement would copy without the explicit move.
        return std::move(report_);
    }

private:
    // generic_string writes forward slashes on every platform, so the messages look the same
    // everywhere.
    std::string Display(const fs::path& relative) const { return (dir_ / relative).generic_string(); }
    std::string LevelFile(int level) const {
        return Display(fs::path("levels") / (std::to_string(level) + ".json"));
    }
    void LevelFault(int level, std::string fault) { levelFaults_[level].push_back(std::move(fault)); }

    // Reads a configuration file as the game does: every member present, then the struct's own checks.
    template <class T> std::optional<T> ReadConfig(std::string_view asset, const ConfigCheck<T>& validate) {
        fs::path relative = std::string(asset) + ".json";
        std::string name = Display(relative);
        // Noted before the read, so a file that is missing or broken here is not reported a second
        // time by the sweep at the end of CheckConfig.
        known_.push_back(relative.generic_string());
        ++report_.configFiles;
        auto text = engine::Assets::ReadFile(dir_ / relative);
        if (!text) {
            configFaults_.push_back(name +
                                    ": missing or unreadable; the game would fall back to built-in values");
            return std::nullopt;
        }
        // The game's own reading and check (ParseConfig), so both refuse the same files.
        auto value = ParseConfig<T>(text.value(), name, validate);
        if (!value) {
            configFaults_.push_back(value.error());
            return std::nullopt;
        }
        return std::move(value).value();
    }

    // Gives the struct's own check the shape of a callback that ReadConfig can take.
    template <class T> static std::string Own(const T& value) { return OwnConfigCheck(value); }

    void CheckConfig() {
        ReadConfig<GameConfig>(ConfigAssets::kGameConfig, Own<GameConfig>);
        ReadConfig<UnitConfig>(ConfigAssets::kUnitConfig, Own<UnitConfig>);
        ReadConfig<LevelConfig>(ConfigAssets::kLevelConfig, Own<LevelConfig>);
        ReadConfig<std::vector<CamPosByMap>>(ConfigAssets::kCamPosByMap, ConfigAssets::ValidateCamPositions);
        ReadConfig<std::vector<WeaponUnit>>(ConfigAssets::kWeaponUnit, WeaponUnits::Validate);
        ReadConfig<TreasureRates>(ConfigAssets::kTreasureRates, Own<TreasureRates>);
        ReadConfig<WinRewardsConfig>(ConfigAssets::kWinRewardsConfig, Own<WinRewardsConfig>);
        ReadConfig<std::vector<TalentItem>>(ConfigAssets::kTalentItems, TalentItems::Validate);
        // Kept for later, because the levels in it can be compared only once maxLevel_ is known.
        auto simpleLocks = ReadConfig<ListSimpleLock>(ConfigAssets::kListSimpleLock, Own<ListSimpleLock>);
        ReadConfig<ServicesConfig>(ConfigAssets::kServicesConfig, Own<ServicesConfig>);
        for (int c = 0; c < kUnitClassCount; ++c) {
            const auto cls = static_cast<UnitClass>(c);
            // The check depends on the class as well as on the values, so the lambda carries the
            // class along.
            ReadConfig<UnitInformation>(UnitInformation::AssetName(cls),
                                        [cls](const UnitInformation& u) { return u.ValidateFor(cls); });
        }
        // The callback receives a tag value, and decltype takes the configuration struct out of
        // it. That lets one generic lambda read a different type on each call.
        ForEachAbilityConfigType([this](auto type) {
            using T = typename decltype(type)::type;
            ReadConfig<T>(AbilityConfig::AssetName(T::kClass), Own<T>);
        });
        ReadConfig<ArenaConfig>(ArenaConfig::kAsset, Own<ArenaConfig>);
        auto general = ReadConfig<UnitGeneralInfor>(ConfigAssets::kUnitGeneralInfor, Own<UnitGeneralInfor>);
        // When the file is unusable its fault is already recorded, and the built-in positions are
        // counted instead, so that the first waves can still be checked. The source text goes with
        // the count, so a message names where the number came from.
        enemyPosCount_ = general ? general->enemyPos.size() : UnitGeneralInfor::BuiltIn().enemyPos.size();
        enemyPosSource_ = general ? Display(std::string(ConfigAssets::kUnitGeneralInfor) + ".json")
                                  : "the built-in UnitGeneralInfor";
        // Without a usable level set maxLevel_ stays 0, which CheckCoverage takes as unknown, and
        // the check of the slots is skipped.
        if (auto set = ReadConfig<LevelSet>(LevelSet::kAsset, Own<LevelSet>)) {
            maxLevel_ = set->maxLevel;
            maxLevelSource_ = Display(std::string(LevelSet::kAsset) + ".json");
            // A slot that opens beyond the last level never opens.
            const std::string locksFile = Display(std::string(ConfigAssets::kListSimpleLock) + ".json");
            // simpleLocks is tested in the loop condition, so an unusable lock file means no
            // rounds at all.
            for (size_t i = 0; simpleLocks && i < simpleLocks->simpleLocks.size(); ++i) {
                const int level = simpleLocks->simpleLocks[i].level;
                // The last level itself is allowed: with maxLevel 60, a slot at level 60 passes
                // and one at 61 is a fault.
                if (level <= maxLevel_) continue;
                configFaults_.push_back(Member(locksFile, "simpleLocks[" + std::to_string(i) + "].level",
                                               "level " + std::to_string(level) + " is beyond maxLevel " +
                                                   std::to_string(maxLevel_) + " (" + maxLevelSource_ +
                                                   "); the slot would never open"));
            }
        }
        CheckPoses();
        // Configuration files this checker has no struct for must at least be JSON.
        for (const auto& path : JsonFilesIn(dir_ / "config")) {
            // Built in the same form as the entries of known_, relative to the assets folder and
            // with forward slashes, since the two are compared as text.
            std::string relative = (fs::path("config") / path.filename()).generic_string();
            if (std::find(known_.begin(), known_.end(), relative) != known_.end()) continue;
            ++report_.configFiles;
            auto text = engine::Assets::ReadFile(path);
            if (!text) {
                configFaults_.push_back(text.error());
                continue;
            }
            // The parsed document is dropped; just the error matters here, as there is no struct
            // to check the members against.
            if (auto dom = engine::ParseJsonText(text.value(), Display(relative)); !dom)
                configFaults_.push_back(dom.error());
        }
    }

    // The unit poses: the game draws without them, but every unit would stand still.
    void CheckPoses() {
        const std::string name = Display(std::string(UnitPoses::kAsset) + ".json");
        ++report_.configFiles;
        auto text = engine::Assets::ReadFile(dir_ / (std::string(UnitPoses::kAsset) + ".json"));
        if (!text) {
            configFaults_.push_back(name + ": missing or unreadable; units would stand in the neutral pose");
            return;
        }
        // The poses are parsed for the error alone, and the result is thrown away.
        if (auto poses = UnitPoses::Parse(text.value(), name); !poses) configFaults_.push_back(poses.error());
    }

    void ReadLevels() {
        fs::path levels = dir_ / "levels";
        std::error_code ec;
        // Returning here leaves maps_ and present_ empty, so with a known maxLevel_ the coverage
        // check also lists each level as missing.
        if (!fs::is_directory(levels, ec)) {
            otherFaults_.push_back(Display("levels") + ": missing; the level maps live there");
            return;
        }
        std::vector<fs::path> files = JsonFilesIn(levels);
        const fs::path edited = levels / (std::to_string(editedLevel_) + ".json");
        // A level being edited may not have a file yet. Adding its path lets it be checked as
        // though it had been saved. The comparison works because both paths are built from the
        // same folder path.
        if (editedLevel_ > 0 && std::find(files.begin(), files.end(), edited) == files.end())
            files.push_back(edited);
        for (const auto& path : files) {
            std::string name = Display(fs::path("levels") / path.filename());
            auto level = LevelNumber(path.stem().string());
            if (!level) {
                otherFaults_.push_back(name + ": not a level number; the map of level N is levels/N.json");
                continue;
            }
            // Such a file goes no further: it is not counted, parsed or listed as present, so it
            // cannot raise the last level that CheckCoverage may take from present_.
            if (*level > LevelSet::kMaxLevel) {
                otherFaults_.push_back(name + ": level " + std::to_string(*level) +
                                       " is beyond the last level a game may have (" +
                                       std::to_string(LevelSet::kMaxLevel) + ")");
                continue;
            }
            ++report_.levelFiles;
            // Recorded before parsing, so a file that exists but cannot be parsed gets its parse
            // error and is not called missing as well.
            present_.push_back(*level);
            // The edited text takes the place of the file's content but goes under the file's
            // name, so messages read the same in both cases.
            auto map =
                *level == editedLevel_ ? MapJson::Parse(editedText_, name) : MapJson::ReadFile(path, name);
            if (!map) {
                LevelFault(*level, map.error());
                continue;
            }
            maps_.emplace(*level, std::move(map).value());
        }
        // The files came in text order, perhaps with the edited one at the end. Numeric order is
        // needed by binary_search and by back() in CheckCoverage.
        std::sort(present_.begin(), present_.end());
    }

    void CheckLevel(int level, const MapJson& m) {
        const std::string file = LevelFile(level);
        const int waves = static_cast<int>(m.m_Waves.size());
        // The two tests are chained so that a count of 0 gives one message and not a mismatch as
        // well.
        if (m.m_WaveAmount < 1) {
            LevelFault(level, Member(file, "m_WaveAmount",
                                     "must be at least 1, found " + std::to_string(m.m_WaveAmount)));
        } else if (m.m_WaveAmount != waves) {
            LevelFault(level, Member(file, "m_WaveAmount",
                                     std::to_string(m.m_WaveAmount) + " but 'm_Waves' holds " +
                                         std::to_string(waves) + (waves == 1 ? " wave" : " waves")));
        }
        // Runs over the waves the file really holds, not over m_WaveAmount, so a wrong count
        // cannot lead past the end of the list.
        for (int w = 0; w < waves; ++w) {
            if (m.m_Waves[w].EnemyCount() < 1)
                LevelFault(level, Member(file, "m_Waves[" + std::to_string(w) + "]",
                                         "holds no enemy; a wave is only cleared when an enemy dies"));
        }
        // Applies to the first wave alone, as later waves come in from the spawn points outside
        // the stage. With 12 positions, a first wave of 12 passes and one of 13 is a fault.
        if (waves > 0 && static_cast<size_t>(m.m_Waves[0].EnemyCount()) > enemyPosCount_) {
            LevelFault(level, Member(file, "m_Waves[0]",
                                     "the first wave holds " + std::to_string(m.m_Waves[0].EnemyCount()) +
                                         " enemies but there are only " + std::to_string(enemyPosCount_) +
                                         " enemy positions ('enemyPos' of " + enemyPosSource_ + ")"));
        }
        if (m.m_Mode != 0 && m.m_Mode != 1)
            LevelFault(level, Member(file, "m_Mode",
                                     "must be 0 (normal) or 1 (boss), found " + std::to_string(m.m_Mode)));
        if (!IsMapEnvi(m.m_MapEnvi))
            LevelFault(level,
                       Member(file, "m_MapEnvi",
                              std::to_string(m.m_MapEnvi) + " is no environment (0 TRAIN ... 5 AMERICAN2)"));
        // Whether the area holds the level is tested only when the bounds are in order, since a
        // reversed range holds nothing. The message names the bound that is broken: level 21 in an
        // area 11-20 points at m_MaxLevel, and level 5 at m_MinLevel.
        if (m.m_MaxLevel <= m.m_MinLevel) {
            LevelFault(level, Member(file, "m_MaxLevel",
                                     "must be above m_MinLevel " + std::to_string(m.m_MinLevel) + ", found " +
                                         std::to_string(m.m_MaxLevel)));
        } else if (level < m.m_MinLevel || level > m.m_MaxLevel) {
            LevelFault(level, Member(file, level < m.m_MinLevel ? "m_MinLevel" : "m_MaxLevel",
                                     "the area " + std::to_string(m.m_MinLevel) + "-" +
                                         std::to_string(m.m_MaxLevel) + " does not hold level " +
                                         std::to_string(level) + " itself"));
        }
    }

    void CheckCoverage() {
        // 0 means that no usable level set was read. With files 1, 2 and 4 the last level becomes
        // 4, and level 3 is reported missing.
        if (maxLevel_ == 0) {
            // Without a usable maxLevel the files present still have to run from 1 without a hole.
            maxLevel_ = present_.empty() ? 0 : present_.back();
            maxLevelSource_ = "the highest level file, as config/LevelSet.json gives no maxLevel";
        }
        for (int level = 1; level <= maxLevel_; ++level) {
            // Uses present_ and not maps_, which lacks the files that failed to parse. The fault
            // is filed under the missing level's number and so appears in its place among the
            // others.
            if (!std::binary_search(present_.begin(), present_.end(), level))
                LevelFault(level, LevelFile(level) + ": missing; every level from 1 to maxLevel " +
                                      std::to_string(maxLevel_) + " (" + maxLevelSource_ + ") needs a map");
        }
    }

    // The same conditions as the bounds tests in CheckLevel. A level that fails them has its fault
    // already and must not open an area, since its bounds would misplace the areas after it.
    bool HasUsableBounds(int level, const MapJson& m) const {
        return m.m_MaxLevel > m.m_MinLevel && m.m_MinLevel <= level && level <= m.m_MaxLevel;
    }

    // Walks the levels area by area, where start is the level the next area should begin at and
    // area is its index from 0. If level 1 gives 1-10, the next round looks from level 11 with
    // index 1. The walk ends because a head lies at or after start and its m_MaxLevel is no lower
    // than the head itself, so start grows each round.
    void CheckAreas() {
        int start = 1;
        int area = 0;
        while (start <= maxLevel_) {
            // The first readable level at or after the expected start opens the next area.
            auto head = maps_.lower_bound(start);
            while (head != maps_.end() && !HasUsableBounds(head->first, head->second))
                ++head;
            // No usable head is left up to the last level, so there is nothing more to compare.
            if (head == maps_.end() || head->first > maxLevel_) return;
            const int level = head->first;
            const MapJson& h = head->second;
            const std::string file = LevelFile(level);
            if (h.m_MinLevel != start) {
                LevelFault(level, Member(file, "m_MinLevel",
                                         "the " + Ordinal(area + 1) + " area should begin at level " +
                                             std::to_string(start) +
                                             (area == 0 ? "" : ", right after the previous one") +
                                             ", found " + std::to_string(h.m_MinLevel)));
            }
            CheckEnvironment(level, h, area);
            // With maxLevel 60, an area 51-65 is reported here; the walk then stops, as the next
            // start would be 66.
            if (h.m_MaxLevel > maxLevel_) {
                LevelFault(level, Member(file, "m_MaxLevel",
                                         "the last area must end at maxLevel " + std::to_string(maxLevel_) +
                                             ", found " + std::to_string(h.m_MaxLevel)));
            }
            // Starts after the head, which is the yardstick. The upper end is cut at maxLevel_, so
            // level files beyond the last level are not compared.
            for (auto it = std::next(head);
                 it != maps_.end() && it->first <= std::min(h.m_MaxLevel, maxLevel_); ++it)
                CheckSameArea(it->first, it->second, level, h, area);
            // Taken from the head's own bounds even when its m_MinLevel was wrong, so one bad
            // beginning does not shift the areas that follow.
            start = h.m_MaxLevel + 1;
            ++area;
        }
    }

    // Area k shows environment k: the world map takes the environment for the area's index.
    void CheckEnvironment(int level, const MapJson& m, int area) {
        // Both count from 0, while the message counts areas from 1: level 25 in the area 21-30 has
        // index 2, is called the 3rd area and must show environment 2.
        if (m.m_MapEnvi == area) return;
        LevelFault(level, Member(LevelFile(level), "m_MapEnvi",
                                 "level " + std::to_string(level) + " lies in the " + Ordinal(area + 1) +
                                     " area, which shows environment " + std::to_string(area) + ", found " +
                                     std::to_string(m.m_MapEnvi)));
    }

    // Every level of an area repeats the bounds of the level that opened it.
    void CheckSameArea(int level, const MapJson& m, int headLevel, const MapJson& h, int area) {
        const std::string file = LevelFile(level);
        const std::string why = "level " + std::to_string(level) + " lies in the area " +
                                std::to_string(h.m_MinLevel) + "-" + std::to_string(h.m_MaxLevel) +
                                " opened by level " + std::to_string(headLevel);
        // Compares one bound with the head's and reports each difference separately, so a level
        // with both bounds wrong gets two faults.
        auto differs = [&](const char* member, int mine, int theirs) {
            if (mine != theirs)
                LevelFault(level, Member(file, member,
                                         why + ", which gives " + std::to_string(theirs) + ", found " +
                                             std::to_string(mine)));
        };
        differs("m_MinLevel", m.m_MinLevel, h.m_MinLevel);
        differs("m_MaxLevel", m.m_MaxLevel, h.m_MaxLevel);
        CheckEnvironment(level, m, area);
    }

    fs::path dir_;
    int editedLevel_ = 0; // 0: every level as its file holds it
    std::string editedText_;
    LevelValidator::Report report_;
    std::vector<std::string> configFaults_;
    // Keyed by level; a level without faults has no entry.
    std::map<int, std::vector<std::string>> levelFaults_;
    std::vector<std::string> otherFaults_;
    // Configuration files already handled by ReadConfig, as paths relative to the assets folder.
    std::vector<std::string> known_;
    // The levels that parsed, by number. The ordering is what lower_bound and the walk in
    // CheckAreas rely on.
    std::map<int, MapJson> maps_;
    // The numbers of the level files found, whether they parsed or not; sorted at the end of
    // ReadLevels.
    std::vector<int> present_;
    size_t enemyPosCount_ = 0;
    std::string enemyPosSource_;
    int maxLevel_ = 0;
    // Where maxLevel_ came from, for the messages.
    std::string maxLevelSource_;
};

} // namespace

// Each call builds a new Checker, so nothing is carried over from an earlier check.
LevelValidator::Report LevelValidator::Check(const fs::path& assetsDir) {
    return Checker(assetsDir).Run();
}

// The edited map is turned into text and parsed again, so it meets the same reading rules as a
// saved file. The level's file is neither read nor written. The level must be 1 or more, since 0
// stands for no edited level.
LevelValidator::Report LevelValidator::Check(const fs::path& assetsDir, int level, const MapJson& edited) {
    return Checker(assetsDir, level, edited.ToText()).Run();
}
