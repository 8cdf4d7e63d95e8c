// Configuration files: a file `brawlmore-sim validate` accepts is what the game reads and plays on.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include "app/ScriptRunner.h"
#include "battle/AbilityConfig.h"
#include "battle/UnitInformation.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/ConfigAssets.h"
#include "levels/ArenaConfig.h"
#include "levels/LevelSet.h"
#include "levels/LevelValidator.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// What the game holds after reading a file, as JSON text, and whether that text reads back the same.
struct GameReading {
    std::string dumped;
    // Empty when the value came back unchanged. ConfigFile otherwise returns this sentence behind
    // the asset name.
    std::string problem;
};

// Compares the two dumps instead of the two values, so T needs no equality operator. A value that
// cannot be parsed again and one that parses to something else get separate messages.
template <class T> GameReading Reading(const T& value, const std::string& name) {
    GameReading r;
    r.dumped = engine::DumpJson(value);
    auto again = engine::ParseJson<T>(r.dumped, name, engine::MissingMembers::Error);
    if (!again) {
        r.problem = "the game's value does not read back after writing it out: " + again.error();
    } else if (engine::DumpJson(again.value()) != r.dumped) {
        r.problem = "the game's value reads back different after writing it out: " + r.dumped;
    }
    return r;
}

// How the game reads one file, and the file as the validator's JSON reader sees it (every member).
struct Reader {
    std::string asset;
    std::function<GameReading()> game;
    // The empty string stands for a failed parse. It differs from any JSON text, so ConfigFile's
    // comparison with the game's dump then fails as well.
    std::function<std::string(std::string_view text)> asParsed; // DumpJson of the parse, or empty
};

// Binds T inside the closure, which lets readers of unrelated configuration types sit in one
// vector behind the same signature.
template <class T> std::function<std::string(std::string_view)> ParsedAs() {
    return [](std::string_view text) -> std::string {
        auto v = engine::ParseJson<T>(text, "fuzz", engine::MissingMembers::Error);
        return v ? engine::DumpJson(v.value()) : std::string();
    };
}

// Each class's ability file, read as the game holds it: the class's own configuration type.
template <class... T> void AddAbilityReaders(std::vector<Reader>& r) {
    (r.push_back({AbilityConfig::AssetName(T::kClass),
                  [] { return Reading(static_cast<const T&>(AbilityConfig::Of(T::kClass)), "AbilityConfig"); },
                  ParsedAs<T>()}),
     ...);
}

const std::vector<Reader>& Readers() {
    // Built and sorted once, so an index means the same file for the whole process. Adding an
    // asset changes the size and the sorted positions, and stored inputs may then select another
    // file.
    static const std::vector<Reader> readers = [] {
        std::vector<Reader> r;
        r.push_back(
            {"config/Arena", [] { return Reading(ArenaConfig::Get(), "Arena"); }, ParsedAs<ArenaConfig>()});
        r.push_back({"config/CamPosByMap",
                     [] { return Reading(ConfigAssets::CamPositions(), "CamPosByMap"); },
                     ParsedAs<std::vector<CamPosByMap>>()});
        r.push_back({"config/GameConfig", [] { return Reading(ConfigAssets::Game(), "GameConfig"); },
                     ParsedAs<GameConfig>()});
        r.push_back({"config/LevelConfig", [] { return Reading(ConfigAssets::Level(), "LevelConfig"); },
                     ParsedAs<LevelConfig>()});
        r.push_back({"config/LevelSet",
                     [] {
                         // Load hands back a result that can fail, so a refusal becomes the
                         // problem text and the dump stays empty.
                         auto set = LevelSet::Load();
                         if (!set) return GameReading{{}, "the game refuses it: " + set.error()};
                         return Reading(set.value(), "LevelSet");
                     },
                     ParsedAs<LevelSet>()});
        r.push_back({"config/UnitConfig", [] { return Reading(ConfigAssets::Units(), "UnitConfig"); },
                     ParsedAs<UnitConfig>()});
        r.push_back({"config/UnitGeneralInfor",
                     [] { return Reading(ConfigAssets::UnitGeneral(), "UnitGeneralInfor"); },
                     ParsedAs<UnitGeneralInfor>()});
        for (int c = 0; c < kUnitClassCount; ++c) {
            // The lambda below captures this by value, because it runs long after the loop has
            // ended.
            auto unitClass = static_cast<UnitClass>(c);
            r.push_back({UnitInformation::AssetName(unitClass),
                         [unitClass] { return Reading(UnitInformation::Of(unitClass), "UnitInformation"); },
                         ParsedAs<UnitInformation>()});
        }
        // The helper casts the shared configuration down to each listed type without a runtime
        // check. Each type's kClass must therefore name the class whose configuration really has
        // that type.
        AddAbilityReaders<BoyAbilityConfig, BruskerAbilityConfig, WarriorAbilityConfig, NinjaAbilityConfig,
                          SumoAbilityConfig, VikingAbilityConfig, DollaroAbilityConfig, HoliganAbilityConfig>(r);
        r.push_back({"config/WeaponUnit", [] { return Reading(ConfigAssets::Weapons(), "WeaponUnit"); },
                     ParsedAs<std::vector<WeaponUnit>>()});
        r.push_back({"config/TreasureRates",
                     [] { return Reading(ConfigAssets::TreasureRates(), "TreasureRates"); },
                     ParsedAs<TreasureRates>()});
        r.push_back({"config/Services", [] { return Reading(ConfigAssets::Services(), "Services"); },
                     ParsedAs<ServicesConfig>()});
        r.push_back({"config/WinRewardsConfig",
                     [] { return Reading(ConfigAssets::WinRewards(), "WinRewardsConfig"); },
                     ParsedAs<WinRewardsConfig>()});
        r.push_back({"config/TalentItems", [] { return Reading(ConfigAssets::TalentItems(), "TalentItems"); },
                     ParsedAs<std::vector<TalentItem>>()});
        r.push_back({"config/ListSimpleLock",
                     [] { return Reading(ConfigAssets::SimpleLocks(), "ListSimpleLock"); },
                     ParsedAs<ListSimpleLock>()});
        // Sorted by asset name, as the files are listed in assets/config.
        std::sort(r.begin(), r.end(), [](const Reader& a, const Reader& b) { return a.asset < b.asset; });
        return r;
    }();
    return readers;
}

// Drops what these four hold, so that their next use reads from the current assets root. LevelSet
// is not among them, because the code here loads it afresh through LevelSet::Load.
void ForgetConfiguration() {
    ConfigAssets::Unload();
    UnitInformation::Unload();
    ArenaConfig::Unload();
    AbilityConfig::Unload();
}

// A copy of the shipped assets the inputs are written into, made once per process.
class AssetsCopy {
public:
    // The shipped folder is whatever the assets root is at this moment, so the object has to be
    // built before ConfigFile points the root at the copy.
    AssetsCopy() : shipped_(engine::Assets::Root()), copy_(ScratchFolder() / "assets") {
        std::error_code ec;
        fs::copy(shipped_, copy_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        // A throw here leaves the static in Copy() uninitialised, so the next call tries again.
        // Overwriting existing files lets that attempt run over a half-made copy.
        if (ec) throw std::runtime_error("cannot copy " + shipped_.string() + ": " + ec.message());
    }
    const fs::path& Root() const { return copy_; }
    const fs::path& Shipped() const { return shipped_; }
    fs::path FileOf(const std::string& asset) const { return copy_ / (asset + ".json"); }
    void Write(const std::string& asset, std::string_view text) const {
        // Binary mode keeps the input's bytes as they are, and truncation leaves no tail of a
        // longer earlier file.
        std::ofstream out(FileOf(asset), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    void Restore(const std::string& asset) const {
        // Restorer's destructor calls this, and an exception leaving a destructor would end the
        // process, hence the overload that reports through an error code.
        std::error_code ec;
        fs::copy_file(shipped_ / (asset + ".json"), FileOf(asset), fs::copy_options::overwrite_existing, ec);
    }

private:
    fs::path shipped_;
    fs::path copy_;
};

AssetsCopy& Copy() {
    static AssetsCopy copy;
    return copy;
}

// Lines stay in memory until cleared, so the answer covers everything since the last ForgetLog.
std::string FirstProblemLogged() {
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error)
            return line.text;
    }
    return {};
}

// The formulas the battle reads for every level that ships, for each class.
void UseFormulas(int maxLevel) {
    // Volatile keeps the compiler from dropping the sums as unused. Nothing checks the total: a
    // bad formula shows up as a crash, a sanitizer report or a logged line, which ConfigFile looks
    // for after the battles.
    volatile float sink = 0;
    const LevelConfig& levels = ConfigAssets::Level();
    for (int level = 1; level <= maxLevel; ++level) {
        const int presLv = levels.GetEnemyPresLv(level);
        const int lv = levels.GetEnemyLevel(level);
        sink = sink + static_cast<float>(levels.GetGoldLevel(level));
        for (int c = 0; c < kUnitClassCount; ++c) {
            const UnitInformation& info = UnitInformation::Of(static_cast<UnitClass>(c));
            sink = sink + info.HealthAt(presLv, lv) + info.DamageAt(presLv, lv);
        }
    }
}

// Eight heroes fight level 1, then the last level, each until the battle is over or 10 s have passed.
std::string PlayOn(int maxLevel) {
    ScriptRunner::Options options;
    // Emptied before each run, so a level or balance saved under an earlier input cannot influence
    // this one.
    options.dataDir = (ScratchFolder() / "config-save").string();
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
    std::filesystem::create_directories(options.dataDir, ec);
    ScriptRunner runner(options);
    // The level is set in the store first and the restart follows, so the second battle begins
    // from a start-up that finds the last level in the save.
    const std::vector<std::string> lines = {
        "frames 2", "heroes 8", "fight", "wait 10", "set store.level " + std::to_string(maxLevel),
        "restart",  "heroes 8", "fight", "wait 10"};
    runner.Start();
    int rc = ScriptRunner::kOk;
    int n = 0;
    for (const std::string& line : lines) {
        rc = runner.RunLine(line, ++n, "config-fuzz");
        if (rc != ScriptRunner::kOk) break;
    }
    // Runs before the result is looked at, so the game is quit after a refused line too.
    runner.GetHarness().Quit();
    // n counts from 1 and stops at the refused line: if the third line, "fight", is refused, n is
    // 3 and lines[2] is named.
    if (rc != ScriptRunner::kOk)
        return "the game refuses to play on it: " + lines[static_cast<size_t>(n - 1)];
    return {};
}

// Puts the shipped state back on every way out of ConfigFile, early returns included, so one input
// leaves no trace for the next.
class Restorer {
public:
    explicit Restorer(std::string asset) : asset_(std::move(asset)) {}
    ~Restorer() {
        // The file is restored and the loaded values dropped before the root changes back, so
        // later reads come from the shipped folder. Clearing the log comes last and also removes
        // lines these steps may have written.
        Copy().Restore(asset_);
        ForgetConfiguration();
        engine::Assets::SetRoot(Copy().Shipped());
        ForgetLog();
    }

private:
    std::string asset_;
};

} // namespace

// Keeps the order of Readers(), so the name at position i belongs to the file that first byte i
// selects, for any i below the size.
const std::vector<std::string>& ConfigFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Reader& r : Readers())
            n.push_back(r.asset);
        return n;
    }();
    return names;
}

std::string ConfigFile(std::string_view input) {
    if (input.empty()) return {};
    // Plain char may be signed, and a byte such as 0xFF would then become a huge index before the
    // modulo. As unsigned char it is 255, which with 30 files, say, would select 255 % 30 = 15.
    const Reader& reader = Readers()[static_cast<unsigned char>(input[0]) % Readers().size()];
    const std::string_view text = input.substr(1);
    // Every check of the validator starts by reading the text as JSON; most inputs end here.
    if (!engine::ParseJsonText(text, "fuzz")) return {};

    AssetsCopy& copy = Copy();
    // Created before the write, so the copy is repaired even if a later step throws.
    Restorer restore(reader.asset);
    copy.Write(reader.asset, text);
    LevelValidator::Report report = LevelValidator::Check(copy.Root());
    // A file the validator faults is no finding, since the property only speaks of accepted ones.
    if (!report.Clean()) return {};

    // The validator accepts the file: the game must read it as it is.
    ForgetConfiguration();
    // Lines logged during the validator's check must not count against the game, so the log starts
    // empty here.
    ForgetLog();
    engine::Assets::SetRoot(copy.Root());
    ConfigAssets::LoadAll();
    // The results are ignored: the calls make every class load now, so that a complaint about any
    // of them is in the log before it is searched.
    for (int c = 0; c < kUnitClassCount; ++c) {
        UnitInformation::Of(static_cast<UnitClass>(c));
        AbilityConfig::Of(static_cast<UnitClass>(c));
    }
    ArenaConfig::Get();
    auto set = LevelSet::Load();
    if (!set) return reader.asset + ": validate accepts it, the game does not: " + set.error();
    if (std::string problem = FirstProblemLogged(); !problem.empty())
        return reader.asset + ": validate accepts it, the game does not: " + problem;
    GameReading game = reader.game();
    if (!game.problem.empty()) return reader.asset + ": " + game.problem;
    // Both sides are dumps of the same type, so spacing and member order in the input make no
    // difference, only values do.
    if (std::string parsed = reader.asParsed(text); parsed != game.dumped)
        return reader.asset + ": the game holds another value than the file gives: " + game.dumped + " vs " +
               parsed;

    UseFormulas(set.value().maxLevel);
    if (std::string problem = PlayOn(set.value().maxLevel); !problem.empty())
        return reader.asset + ": " + problem;
    // Nothing the game reports while it plays on an accepted file (no navigation mesh, a level it cannot
    // set up, ...) may stem from that file.
    if (std::string problem = FirstProblemLogged(); !problem.empty())
        return reader.asset + ": validate accepts it, the game reports while playing on it: " + problem;
    return {};
}

} // namespace fuzz
