/*
 * Carries the saved progress between the store and the game's in-memory assets. At start-up the
 * presence of one key decides between loading an old save and writing a new one; both paths end
 * with level, flags and hero records filled in memory. From then on the level is changed in memory
 * and copied out by SaveGameData, while gold and gem are changed in the store itself and merely
 * read back by that same call. A new balance must therefore reach the store before SaveGameData
 * runs. Repairs made while loading are collected through Report.
 */
#include "game/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "core/DataHelper.h"
#include "core/Saturating.h"
#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "fx/SoundManager.h"
#include "game/ConfigManager.h"
#include "game/DataKey.h"
#include "levels/MapJson.h"
#include "rewards/WorldMap.h"

namespace {

// Height limit in pixels; ApplyScreenResolution scales taller screens down to it.
constexpr int kTallestScreen = 1080;

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// Long hand-edited texts are cut so one line stays readable.
std::string Excerpt(const std::string& text) {
    // Counted in bytes. A cut text is 43 bytes long with its three dots, while one of exactly 40
    // bytes stays whole.
    constexpr size_t kMax = 40;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// Asks for the type first and then uses the getter of that same type, so the message shows the
// value really stored and not a default.
std::string DescribeStored(const engine::KeyValueStore& store, const std::string& key) {
    switch (store.TypeOf(key)) {
    case engine::StoreType::Int:
        return "an int (" + std::to_string(store.GetInt(key)) + ")";
    case engine::StoreType::Float:
        return "a float (" + engine::GeneralText(store.GetFloat(key)) + ")";
    case engine::StoreType::Text:
        return "a text (\"" + Excerpt(store.GetText(key)) + "\")";
    case engine::StoreType::None:
        break;
    }
    return "nothing";
}

// Names the type that belongs under a key, in the same wording DescribeStored uses for the type
// found there, so both fit into one sentence.
const char* TypeWithArticle(engine::StoreType type) {
    switch (type) {
    case engine::StoreType::Int:
        return "an int";
    case engine::StoreType::Float:
        return "a float";
    case engine::StoreType::Text:
        return "a text";
    case engine::StoreType::None:
        break;
    }
    return "nothing";
}

// Describes a JSON value for a warning. Arrays and objects are named without their content, and
// long strings and numbers are shortened by Excerpt.
std::string DescribeJson(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return std::string("a boolean (") + (v.get<bool>() ? "true" : "false") + ")";
    case nlohmann::json::value_t::string:
        return "a string (\"" + Excerpt(v.get_ref<const std::string&>()) + "\")";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number (" + Excerpt(v.dump()) + ")";
    // Reached by the library's remaining kinds, binary and discarded values.
    default:
        break;
    }
    return "a value of no JSON type";
}

// A whole number that fits an int; integral floats such as 2.0 count.
std::optional<int> AsInt(const nlohmann::json& v) {
    // Unsigned values must be tested first: is_number_integer is true for them as well, and
    // reading a huge one as int64_t could turn it negative. 3000000000 is caught here, does not
    // fit an int and gives nullopt.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (!std::in_range<int>(u)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (!std::in_range<int>(i)) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is checked before the cast, since converting a double outside the int's range
        // is undefined. 2.0 passes and gives 2, while 2.5 fails the trunc comparison and gives
        // nullopt.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
            return static_cast<int>(d);
    }
    return std::nullopt;
}

} // namespace

// Looked up through the current engine on each call, so no reference to a store is kept here.
engine::KeyValueStore& DataManager::Store() {
    return engine::Engine::Current().Store();
}

// --- start-up, pause and quit ---------------------------------------------------------------

namespace {
// The world map starts on the area of the stored level, as that level's file gives it.
void InitWorldMapAt(int level) {
    // Without a world map, or when the level's file cannot be loaded, the map is left as it is and
    // start-up goes on.
    WorldMap* map = WorldMap::Existing();
    if (!map) return;
    auto file = MapJson::Load(level);
    if (!file) return;
    map->InitWorldMap(level, file.value().m_MinLevel, file.value().m_MaxLevel, file.value().m_MapEnvi);
}
} // namespace

// The order matters: stored types are examined before loading rewrites any keys, and the world map
// comes last because it needs the final level.
void DataManager::OnCreate() {
    ApplyScreenResolution();
    ReportOtherKeysOfWrongType();
    // The key's presence decides, not its value. A save whose "isStart" has the wrong type still
    // counts as an old save and is repaired by loading, not overwritten by a first start.
    if (DataHelper::IsExist(DataKey::isStart)) {
        LoadGameData();
        LoadUnitUpgradeInfor();
    } else {
        SetupGameData();
        SetupUnitUpgradeInfor();
    }
    InitOtherMiscData();
    SaveGameData();
    InitWorldMapAt(gameData->level);
}

void DataManager::OnApplicationPause(bool paused) {
    // Coming back from a pause has nothing to save.
    if (!paused) return;
    SaveGameData();
    // SaveGameData does not cover the hero records, so they need this call of their own.
    SaveUnitUpgradeInfor();
}

void DataManager::OnApplicationQuit() {
    SaveGameData();
    SaveUnitUpgradeInfor();
}

void DataManager::ApplyScreenResolution() {
    engine::Resolution r = engine::Screen::CurrentResolution();
    if (r.height <= kTallestScreen) return;
    // Keeps the aspect ratio: 2560 x 1440 becomes 2560 / 1440 * 1080 = 1920 wide. The division is
    // done in double, as an int division would give 1 here.
    double width = static_cast<double>(r.width) / static_cast<double>(r.height) * kTallestScreen;
    engine::Screen::SetResolution(static_cast<int>(std::lround(width)), kTallestScreen, true);
}

void DataManager::Report(std::string problem) {
    problem = "Save data: " + problem;
    engine::Log::Warning(problem);
    // The text is moved into the list, so it has to be logged before this line.
    saveProblems_.push_back(std::move(problem));
}

// A missing key is normal and gives the fallback silently; only a value of another type is
// reported. Nothing is written here.
int DataManager::SavedInt(const std::string& key, int fallback) {
    engine::StoreType type = Store().TypeOf(key);
    if (type == engine::StoreType::Int) return Store().GetInt(key);
    if (type != engine::StoreType::None) {
        Report(Quoted(key) + " holds " + DescribeStored(Store(), key) + " where an int belongs; using " +
               std::to_string(fallback));
    }
    return fallback;
}

// The sign check also covers the fallback. A stored -50 is reported and comes back as 0; the
// caller has to write the repair.
int DataManager::SavedBalance(const std::string& key, int fallback) {
    int value = SavedInt(key, fallback);
    if (value < 0) {
        Report(Quoted(key) + " is " + std::to_string(value) + ", which is below 0; using 0");
        value = 0;
    }
    return value;
}

// The keys this class reads are checked where it reads them; the others are reported here, since the
// store hands their readers the default without a word.
void DataManager::ReportOtherKeysOfWrongType() {
    // These keys are skipped below so that one damaged value does not produce two reports.
    static const std::string own[] = {DataKey::isStart, DataKey::level,       DataKey::gold,
                                      DataKey::gem,     DataKey::unitUpgrade, DataKey::interAds};
    for (const std::string& key : Store().Keys()) {
        if (std::find(std::begin(own), std::end(own), key) != std::end(own)) continue;
        const SavedKey* row = DataKey::Find(key);
        // A key without a table row is passed over silently. Numbered keys are checked through
        // their prefix row, so "Talent3" is compared with the type of "Talent".
        if (!row || row->type == Store().TypeOf(key)) continue;
        Report(Quoted(key) + " holds " + DescribeStored(Store(), key) + " where " +
               TypeWithArticle(row->type) + " belongs; it reads as its default (" +
               std::string(row->whenMissing) + ") until the game writes it again");
    }
}

// --- level, gold and gem --------------------------------------------------------------------

int DataManager::GetCurrentLevel() const {
    return gameData->level;
}

void DataManager::SetGameLevel(int value) {
    gameData->level = value;
    SaveGameData();
}

int DataManager::GetGold() const {
    // The starting gold stands in while the key is missing, so the next SaveGameData writes that
    // amount to the store.
    return Store().GetInt(DataKey::gold, gameData->m_StartingGold);
}
int DataManager::GetGem() const {
    return Store().GetInt(DataKey::gem, 0);
}

// Shared path for gains and payments. From a balance of 100, an amount of -100 gives 0 and is
// paid, while -150 gives -50 and is refused with nothing written. The sign of amount is tested
// too, so a gain is never refused.
bool DataManager::ChangeBalance(const std::string& key, int balance, int amount) {
    const int after = SaturatingAdd(balance, amount);
    if (amount < 0 && after < 0) {
        // Widened before negating, because the negative of INT_MIN does not fit an int.
        engine::Log::Warning("Balance: refused to take " + std::to_string(-static_cast<int64_t>(amount)) +
                             " " + key + " from a balance of " + std::to_string(balance));
        return false;
    }
    StoreBalance(key, after);
    return true;
}

void DataManager::StoreBalance(const std::string& key, int value) {
    // The write comes before SaveGameData, which reads the balances back from the store and would
    // otherwise save the old one.
    DataHelper::SetData(key, std::max(value, 0));
    SaveGameData();
}

bool DataManager::ClaimGold(int addGold) {
    const bool paid = ChangeBalance(DataKey::gold, GetGold(), addGold);
    // The coin sound is kept for real gains; payments, refused calls and an amount of 0 stay
    // silent.
    if (paid && addGold > 0) sound::Play(Fx::Coin);
    return paid;
}

bool DataManager::ClaimGem(int addGem) {
    return ChangeBalance(DataKey::gem, GetGem(), addGem);
}

void DataManager::SetGold(int value) {
    StoreBalance(DataKey::gold, value);
}

void DataManager::SetGem(int value) {
    StoreBalance(DataKey::gem, value);
}

// Level and flags come from memory, but gold and gem are read from the store and written back.
// This leaves an existing balance unchanged and gives a missing key its default.
void DataManager::SaveGameData() {
    DataHelper::SetData(DataKey::isStart, gameData->isStart);
    DataHelper::SetData(DataKey::interAds, gameData->interAds);
    DataHelper::SetData(DataKey::level, gameData->level);
    DataHelper::SetData(DataKey::gold, GetGold());
    DataHelper::SetData(DataKey::gem, GetGem());
}

// Reads and repairs the values before the first save, which would otherwise overwrite damaged keys
// before they were reported.
void DataManager::LoadGameData() {
    gameData->isStart = SavedInt(DataKey::isStart, 1);
    gameData->interAds = SavedInt(DataKey::interAds, 1);
    int level = SavedInt(DataKey::level, 1);
    if (level < 1) {
        Report(Quoted(DataKey::level) + " is " + std::to_string(level) + ", but levels start at 1; using 1");
        level = 1;
    }
    gameData->level = level;
    // Reported now; the repaired values are what the saves below write.
    const int gold = SavedBalance(DataKey::gold, gameData->m_StartingGold);
    const int gem = SavedBalance(DataKey::gem, 0);
    // The repaired balances go into the store first because SaveGameData takes them from there.
    DataHelper::SetData(DataKey::gold, gold);
    DataHelper::SetData(DataKey::gem, gem);
    SaveGameData();
    SetGold(gold);
    SetGem(gem);
}

void DataManager::SetupGameData() {
    gameData->isStart = 1;
    gameData->interAds = 1;
    gameData->level = 1;
    SaveGameData();
    // Set explicitly, since the save above keeps any balance already in the store. Gold left there
    // without an "isStart" key is replaced here.
    SetGold(gameData->m_StartingGold);
    SetGem(0);
    SaveGameData();
}

void DataManager::InitOtherMiscData() {
    DataHelper::InitData(DataKey::m_RateUs, 1);
}

// --- hero upgrade records -------------------------------------------------------------------

std::string DataManager::UnitUpgradeText(const std::vector<UnitLevelData>& records) {
    return engine::DumpJson(records);
}

void DataManager::SaveUnitUpgradeInfor() {
    // Copied in list order; that order is what ties a record to its hero class when it is loaded.
    std::vector<UnitLevelData> records(unitData->unitLvData.begin(), unitData->unitLvData.end());
    DataHelper::SetData(DataKey::unitUpgrade, UnitUpgradeText(records));
}

void DataManager::SetupUnitUpgradeInfor() {
    // Records are replaced in place: the list keeps its length and each entry its name, and the
    // index selects the class whose first-start values are used.
    auto& list = unitData->unitLvData;
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = UnitConfig::FirstStartRecord(static_cast<int>(i), list[i].name);
    SaveUnitUpgradeInfor();
}

// In memory only: the next save of the records writes the repair.
void DataManager::ResetUpgradeRecords(const std::string& why) {
    Report(why + "; every hero class starts as on a first start");
    auto& list = unitData->unitLvData;
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = UnitConfig::FirstStartRecord(static_cast<int>(i), list[i].name);
}

// Damage is handled at two depths. A missing key, a wrong type, unreadable JSON or a value that is
// not an array resets every record; once there is an array, each record is repaired on its own and
// the good ones are kept.
void DataManager::LoadUnitUpgradeInfor() {
    const std::string& key = DataKey::unitUpgrade;
    engine::StoreType type = Store().TypeOf(key);
    if (type == engine::StoreType::None) return ResetUpgradeRecords(Quoted(key) + " is missing");
    if (type != engine::StoreType::Text)
        return ResetUpgradeRecords(Quoted(key) + " holds " + DescribeStored(Store(), key) +
                                   " where a text belongs");

    auto dom = engine::ParseJsonText(Store().GetText(key), Quoted(key));
    if (!dom) return ResetUpgradeRecords(dom.error());
    const nlohmann::json& array = dom.value();
    if (!array.is_array())
        return ResetUpgradeRecords(Quoted(key) + " is " + DescribeJson(array) + ", not an array");

    // The smaller size bounds both lists. With 10 saved records and 8 classes, two are reported
    // and ignored; with 6 saved, the last two classes keep what they already hold in memory.
    size_t count = std::min(array.size(), unitData->unitLvData.size());
    if (array.size() > count) {
        Report(Quoted(key) + " holds " + std::to_string(array.size()) + " records for " +
               std::to_string(count) + " hero classes; the extra ones are ignored");
    }
    for (size_t i = 0; i < count; ++i)
        LoadUpgradeRecord(array[i], i);
}

void DataManager::LoadUpgradeRecord(const nlohmann::json& element, size_t index) {
    UnitLevelData& record = unitData->unitLvData[index];
    // Built before the record is touched, so the fallbacks are the class's first-start values and
    // not half-loaded ones.
    const UnitLevelData firstStart = UnitConfig::FirstStartRecord(static_cast<int>(index), record.name);
    // Prefix for this record's messages, such as "unitUpgrade"[2], with the key in quotes.
    const std::string at = Quoted(DataKey::unitUpgrade) + "[" + std::to_string(index) + "]";
    if (!element.is_object()) {
        Report(at + " is " + DescribeJson(element) + ", not a record; " + record.name +
               " starts as on a first start");
        record = firstStart;
        return;
    }

    // A bad name does not reject the record: the name in memory stays, and the counts below are
    // still read.
    if (DataHelper::JsonDataContainsKey(element, "name") && element["name"].is_string()) {
        record.name = element["name"].get<std::string>();
    } else {
        std::string found =
            DataHelper::JsonDataContainsKey(element, "name") ? DescribeJson(element["name"]) : "nothing";
        Report(at + ".name: expected a string, found " + found + "; using \"" + record.name + "\"");
    }

    // A count read from the record, or the first-start value with a report.
    auto count = [&](const char* member, int fallback, bool optional) {
        if (!DataHelper::JsonDataContainsKey(element, member)) {
            // The optional flag silences the report for a missing member only; a member that is
            // present but unusable is reported either way.
            if (!optional) Report(at + "." + member + " is missing; using " + std::to_string(fallback));
            return fallback;
        }
        const nlohmann::json& v = element[member];
        // Accepts what AsInt accepts, so 3.0 is read as 3, while "3" in quotes or 2.5 is reported
        // and replaced.
        std::optional<int> n = AsInt(v);
        if (!n) {
            Report(at + "." + member + ": expected an integer, found " + DescribeJson(v) + "; using " +
                   std::to_string(fallback));
            return fallback;
        }
        if (*n < 0) {
            Report(at + "." + member + " is " + std::to_string(*n) + ", which is below 0; using " +
                   std::to_string(fallback));
            return fallback;
        }
        return *n;
    };
    record.presLv = count("presLv", firstStart.presLv, false);
    record.level = count("level", firstStart.level, false);
    // Saves from before video claims existed have no such member.
    record.videoClaim = count("videoClaim", 0, true);
}

// --- a won level and the editor's reset -----------------------------------------------------

void DataManager::PassLevel() {
    sound::Play(Fx::Win);
    // The map is updated while gameData->level is still the level just won; after the increment
    // below, the wrong level's file would be loaded. If that file fails to load, only the map
    // update is skipped.
    if (WorldMap* map = WorldMap::Existing()) {
        if (auto won = MapJson::Load(gameData->level))
            map->UpdateLevel(gameData->level, won.value().m_MinLevel, won.value().m_MaxLevel);
    }
    gameData->level += 1;
    // Both the manager and its level config may be absent; the level still advances and is saved.
    if (ConfigManager* config = ConfigManager::Instance()) {
        if (config->levelConfig) config->levelConfig->SetEnemyLevel(gameData->level);
    }
    SaveGameData();
}

void DataManager::ResetAllData() {
    ResetGameData();
}

// Resets level, gold and gem only; the hero records and the flags stay. The gold is a fixed 100
// here, not m_StartingGold.
void DataManager::ResetGameData() {
    gameData->level = 1;
    SaveGameData();
    SetGold(100);
    SetGem(0);
}

// --- stage positions ------------------------------------------------------------------------

namespace {

// Shared bounds check for the position getters. A list of 4 answers for 0 to 3; -1 and 4 give the
// zero vector, which a caller cannot tell from a stored position at the origin.
glm::vec3 At(const std::vector<glm::vec3>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return glm::vec3(0.0f);
    return list[static_cast<size_t>(index)];
}

} // namespace

glm::vec3 DataManager::GetOnStgPPos(int index) const {
    return At(unitConfigInfor->onStgPPos, index);
}
glm::vec3 DataManager::GetOutStgPPos(int index) const {
    return At(unitConfigInfor->outStgPPos, index);
}
glm::vec3 DataManager::GetOnStgEPos(int index) const {
    return At(unitConfigInfor->onStgEPos, index);
}
glm::vec3 DataManager::GetOutStgEPos(int index) const {
    return At(unitConfigInfor->outStgEPos, index);
}
int DataManager::GetOutStgPPosCount() const {
    return static_cast<int>(unitConfigInfor->outStgPPos.size());
}
int DataManager::GetOutStgEPosCount() const {
    return static_cast<int>(unitConfigInfor->outStgEPos.size());
}
// Counts OnStgCorner, the list behind GetStgCornerPos. GetStdStgCornerPos reads another list, with
// a length of its own.
int DataManager::GetOnStageCornerCount() const {
    return static_cast<int>(unitConfigInfor->OnStgCorner.size());
}
// Callers pass a valid index; a bad one gives the zero vector rather than a crash.
glm::vec3 DataManager::GetStgCornerPos(int index) const {
    return At(unitConfigInfor->OnStgCorner, index);
}
glm::vec3 DataManager::GetStdStgCornerPos(int index) const {
    return At(unitConfigInfor->StdStgCorner, index);
}
