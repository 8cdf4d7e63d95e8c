// The inventory and reward keys of the save as the game plays them: slots, added rows, row and level
// locks, first-merge flags, loot boxes and their price, the free box, the wheel's count and the special
// reward, under arbitrary values and types; then a player's taps on the inventory, the loot boxes, the
// wheel, the shop and the special reward, and a restart (two when a gem spin's prize is owed).
//
// Input: a byte (modulo 64) of save records (SaveRecords.h) over the rows of those keys (the
// inventory and rewards folders of DataKey::Table() with gold, gem, level and SpinCount), then one
// action a byte (modulo the table below; drags take two slot bytes and gifts an id and a level byte).
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "SaveRecords.h"

#include <cstdlib>
#include <exception>
#include <system_error>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "inventory/WeaponManager.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

const std::vector<const SavedKey*>& InventoryRewardRows() {
    static const std::vector<const SavedKey*> rows = [] {
        std::vector<const SavedKey*> r;
        for (const SavedKey& row : DataKey::Table())
            if (row.folder == "inventory" || row.folder == "rewards" || row.key == "gold" ||
                row.key == "gem" || row.key == "level" || row.key == "SpinCount")
                r.push_back(&row);
        return r;
    }();
    return rows;
}

// A player's actions; "@" is a slot (two of them for a drag), "#" an item id and level.
const std::vector<std::string>& Actions() {
    static const std::vector<std::string> actions = {
        "tap Btn_InventPopup",
        "drag slot_@ slot_@",
        "tap btn_Button_Claim",
        "tap btn_CloseInventory",
        "tap btn_OpenNew5Slot",
        "tap btn_CheckUnlock",
        "tap btn_CloseUnlockPopup",
        "tap btn_Sort",
        "tap Btn_LootBox",
        "tap btn_BuyNormalBox",
        "tap btn_BuyEpicBox",
        "tap btn_BuyEpicBoxx10",
        "tap btn_ClaimFree",
        "tap btn_FreeBox",
        "tap btn_VideoBox",
        "tap btn_Button_OpenNormalBox",
        "tap btn_Button_OpenEpicBox",
        "tap btn_Button_OpenEpicBoxX10",
        "tap g_ClaimSingle/btn_Claim",
        "tap g_ClaimX10/btn_Claim",
        "tap btn_ButtonSkip",
        "tap btn_CloseLootBoxPopup",
        "tap Btn_SpinMain",
        "tap btn_SpinByVideo",
        "tap btn_BuySpinGem",
        "tap btn_CloseSpinMainScenePopup",
        "tap btn_SR/btn",
        "tap btn_ButtonClaim",
        "tap btn_AdClose",
        "tap Btn_Shop",
        "tap btn_ClaimFreeGem",
        "tap btn_CloseShopPopup",
        "give # #",
        "wait 0.5",
        "wait 3",
        "back",
        "restart",
        "away 3600",
    };
    return actions;
}

std::string ActionLine(Bytes& in, const std::string& pattern) {
    std::string line;
    int numbers = 0;
    for (char c : pattern) {
        if (c == '@') {
            line += std::to_string(in.Byte() % 70);
        } else if (c == '#') {
            const int limit =
                numbers++ == 0 ? WeaponManager::MAX_ID_CHARACTER + 1 : WeaponManager::MAX_LEVEL_WEAPON + 1;
            line += std::to_string(in.Byte() % limit);
        } else {
            line += c;
        }
    }
    return line;
}

// What the player owns, as the game shows it.
nlohmann::json Owned(ScriptRunner& runner) {
    nlohmann::json owned = nlohmann::json::object();
    for (const char* q : {"inventory.items", "inventory.size", "inventory.lock", "boxes.normal", "boxes.epic",
                          "boxes.price", "store.gold", "store.gem"})
        owned[q] = runner.Evaluate(q).value_or(nlohmann::json("no answer"));
    return owned;
}

// Every item is one the game has, no balance or box count is negative.
std::string Broken(const nlohmann::json& owned) {
    const nlohmann::json& items = owned["inventory.items"];
    if (!items.is_object()) return "the inventory cannot be read";
    for (const auto& [slot, text] : items.items()) {
        const std::string s = text.is_string() ? text.get<std::string>() : "";
        const size_t comma = s.find(',');
        const int id = comma == std::string::npos ? -1 : std::atoi(s.c_str());
        const int level = comma == std::string::npos ? -1 : std::atoi(s.c_str() + comma + 1);
        if (id < 0 || id > WeaponManager::MAX_ID_CHARACTER || level < 0 ||
            level > WeaponManager::MAX_LEVEL_WEAPON)
            return "slot " + slot + " holds " + s + ", no item of the game";
    }
    for (const char* q : {"boxes.normal", "boxes.epic", "boxes.price", "store.gold", "store.gem"}) {
        const nlohmann::json& v = owned[q];
        if (v.is_number() && v.get<double>() < 0) return std::string(q) + " is " + v.dump();
    }
    return {};
}

// What `after` owns less than `before`: a balance or box count lower, a slot's item gone or changed.
std::string Lost(const nlohmann::json& before, const nlohmann::json& after) {
    for (const char* q : {"boxes.normal", "boxes.epic", "store.gold", "store.gem"}) {
        const nlohmann::json& b = before[q];
        const nlohmann::json& a = after[q];
        if (b.is_number() && (!a.is_number() || a.get<double>() < b.get<double>())) return q;
    }
    const nlohmann::json& items = before["inventory.items"];
    const nlohmann::json& now = after["inventory.items"];
    if (items.is_object())
        for (const auto& [slot, item] : items.items())
            if (!now.is_object() || !now.contains(slot) || now[slot] != item) return "slot " + slot;
    return {};
}

std::string Play(std::string_view input, const fs::path& dataDir) {
    Bytes in(input);
    const int records = in.Byte() % 64;
    {
        auto store = engine::KeyValueStore::Open(dataDir / "save.db");
        for (int r = 0; r < records && !in.AtEnd(); ++r)
            WriteSaveRecord(in, InventoryRewardRows(), *store);
        store->Flush(true);
    }
    ScriptRunner::Options options;
    options.dataDir = dataDir.string();
    ScriptRunner runner(options);
    runner.Start();
    engine::Harness& h = runner.GetHarness();
    if (std::string b = Broken(Owned(runner)); !b.empty()) return "after the start-up " + b;
    int restarts = 0;
    for (int a = 0; a < kMaxInventoryActions && !in.AtEnd(); ++a) {
        const std::string line = ActionLine(in, Actions()[in.Byte() % Actions().size()]);
        if (line == "restart" && ++restarts > kMaxRestarts) continue;
        (void)runner.Do(line); // a hidden button refuses the tap, as for a player
        if (std::string b = Broken(Owned(runner)); !b.empty()) return "after \"" + line + "\" " + b;
    }
    h.StepFrames(180);
    nlohmann::json before = Owned(runner);
    h.Quit();
    const Snapshot saved = Take(h.Store());
    if (std::string d = Difference(saved, Take(*engine::KeyValueStore::Open(dataDir / "save.db")));
        !d.empty())
        return "the save reopens with other values: " + d;
    // A gem spin left unclaimed is paid at the start: that start may only add, and the next one
    // must then change nothing.
    const bool prizeOwed = saved.contains(DataKey::SpinGemPending);
    ForgetConfiguration();
    h.Launch();
    GameScenes::WaitUntilPlayable(h);
    nlohmann::json after = Owned(runner);
    if (prizeOwed) {
        if (h.Store().HasKey(DataKey::SpinGemPending))
            return "the spin prize owed is still owed after a start";
        if (std::string b = Broken(after); !b.empty()) return "after paying the spin prize owed " + b;
        if (std::string l = Lost(before, after); !l.empty())
            return "paying the spin prize owed took " + l + ": " + PrintableJson(before) + " became " +
                   PrintableJson(after);
        before = after;
        h.Quit();
        ForgetConfiguration();
        h.Launch();
        GameScenes::WaitUntilPlayable(h);
        after = Owned(runner);
    }
    if (after != before)
        return "a restart changes what the player owns: " + PrintableJson(before) + " became " +
               PrintableJson(after);
    h.Quit();
    return {};
}

} // namespace

std::string InventoryRewards(std::string_view input) {
    ForgetConfiguration();
    const fs::path dataDir = EmptyScratch("inventory");
    std::string problem;
    try {
        problem = Play(input, dataDir);
    } catch (const std::exception& e) {
        problem = std::string("an exception escaped: ") + e.what();
    }
    engine::Engine::ClearSceneRegistry();
    ForgetConfiguration();
    ForgetLog();
    return problem;
}

} // namespace fuzz
