/*
 * Gives a script runner its hold on the weapon inventory of the running scene: one command that
 * adds an item, three queries and a dump section. The lambdas look the manager up anew on each
 * call, so nothing keeps a pointer across a scene change. One JSON builder serves both the dump
 * section and the "inventory." queries, so a field added there shows up in both. Across the
 * callbacks an empty optional means success for the command but no answer for a query.
 */
#include "app/InventoryCommands.h"

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/NumberText.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "ui/MessNotice.h"

namespace {

// Asks HasCurrent before touching Current; callers have to handle null when there is no engine or
// the scene holds no manager.
WeaponManager* Manager() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<WeaponManager>();
}

// An item of id 2 at level 5 reads "2,5"; an empty slot reports level 0 whatever its stored level.
std::string SlotText(const WeaponInventory& s) {
    return std::to_string(s.GetId()) + "," + std::to_string(s.IsEmpty() ? 0 : s.GetLevel());
}

// Which lock keeps the slot closed: "row" (bought five at a time), "level" (opens at a map level) or
// "open".
std::string LockText(const WeaponInventory& s) {
    // The row lock is tested first, so a slot under both locks reads "row".
    if (s.GetLock()) return "row";
    if (s.IsLevelLocked()) return "level";
    return "open";
}

bool Shown(const engine::Ref<engine::SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

// Without a manager the result is JSON null rather than an object, which the "inventory." query
// relies on to decline.
nlohmann::json InventoryJson() {
    WeaponManager* wm = Manager();
    if (!wm) return nullptr;
    nlohmann::json slots = nlohmann::json::object();
    for (int i = 0; i < wm->SlotCount(); ++i) {
        const WeaponInventory* s = wm->Slot(i);
        // Empty slots are left out; the keys are slot indices as text, so gaps in the numbering
        // are normal.
        if (s && !s->IsEmpty()) slots[std::to_string(i)] = SlotText(*s);
    }
    // The price is JSON null, not 0, when no row can be unlocked.
    nlohmann::json price = wm->CanUnlockRow() ? nlohmann::json(wm->GetCoinUnlock()) : nlohmann::json();
    return {{"size", wm->indexInventory},
            {"slots", wm->SlotCount()},
            {"lock", wm->index_Lock},
            {"unlockPrice", price},
            {"unlockButton", Shown(wm->g_OpenNewSlot) ? 1 : 0},
            {"unlockPopup", Shown(wm->popup_newUnlock) ? 1 : 0},
            {"claim", wm->g_Claim && wm->g_Claim->ActiveInHierarchy() ? 1 : 0},
            {"items", slots},
            {"queue", wm->queue_Weapon.size()},
            {"equipped", wm->list_WeaponSlotRandom.size()},
            {"notice", MessNotice::LastNotice()}};
}

} // namespace

void AddInventoryCommands(ScriptRunner& runner) {
    runner.AddCommand("give", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 2) return "give takes ID LEVEL";
        auto id = engine::ParseInt(a[0]);
        auto level = engine::ParseInt(a[1]);
        // The parse result is tested before it is dereferenced; both bounds are inclusive.
        if (!id || *id < 0 || *id > WeaponManager::MAX_ID_CHARACTER)
            return "the item id must be 0 ... " + std::to_string(WeaponManager::MAX_ID_CHARACTER) + ", not " +
                   a[0];
        if (!level || *level < 0 || *level > WeaponManager::MAX_LEVEL_WEAPON)
            return "the item level must be 0 ... " + std::to_string(WeaponManager::MAX_LEVEL_WEAPON) +
                   ", not " + a[1];
        WeaponManager* wm = Manager();
        if (!wm) return std::string("there is no inventory in this scene");
        wm->NewWeapon(*id, *level);
        return std::nullopt;
    });
    runner.AddQuery("slot.", [](const std::string& rest) -> std::optional<nlohmann::json> {
        // "3.locked" splits into index 3 and field "locked"; a plain "3" has no dot and leaves the
        // field empty, which selects the item text.
        const size_t dot = rest.find('.');
        const std::string field = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
        if (!field.empty() && field != "locked") return std::nullopt;
        auto i = engine::ParseInt(rest.substr(0, dot));
        WeaponManager* wm = Manager();
        if (!i || !wm) return std::nullopt;
        const WeaponInventory* s = wm->Slot(*i);
        // A slot that does not exist is still an answer, JSON null, unlike the empty optional for
        // a malformed query.
        if (!s) return nullptr;
        return field.empty() ? SlotText(*s) : LockText(*s);
    });
    runner.AddQuery("inventory.", [](const std::string& field) -> std::optional<nlohmann::json> {
        nlohmann::json all = InventoryJson();
        if (!all.is_object() || !all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddQuery("notice", [](const std::string& rest) -> std::optional<nlohmann::json> {
        if (!rest.empty()) return std::nullopt;
        return MessNotice::LastNotice();
    });
    runner.AddDumpSection("inventory", InventoryJson);
}
