/*
 * Builds the store keys that end in a number, and leads a stored key back to the row that
 * describes it. The builders and Find are two halves of one rule: a builder writes a prefix and
 * decimal digits with nothing between them, and Find accepts just that shape for a row marked
 * numbered. A prefix must therefore be spelled the same in its builder and in its Table row, or
 * the keys built from it are no longer found. The table is constant and shared by all callers.
 */
#include "game/DataKey.h"

#include <algorithm>

namespace {

using engine::StoreType;

// Takes a long long so that WeaponMerge can pass a product wider than an int. A negative n keeps
// its minus sign, giving a key such as "Talent-1", which Find does not match.
std::string Numbered(std::string_view prefix, long long n) {
    return std::string(prefix) + std::to_string(n);
}

// The empty text is refused explicitly, because all_of is true for an empty range and a bare
// prefix such as "Talent" would then count as a numbered key. Comparing with '0' and '9' keeps the
// test independent of the locale.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string DataKey::Talent(int index) {
    return Numbered("Talent", index);
}
std::string DataKey::Tutor(int step) {
    return Numbered("Tutor", step);
}
std::string DataKey::IdInve(int slot) {
    return Numbered("ID_Inve", slot);
}
std::string DataKey::LvInve(int slot) {
    return Numbered("Lv_Inve", slot);
}
std::string DataKey::SimpleLock(int level) {
    return Numbered("SimpleLock", level);
}
// Two numbers appended one after the other, not added: item 5 at level 2 is "500" then "2".
std::string DataKey::WeaponMerge(int id, int level) {
    // The id is widened before the multiplication, so a large id cannot overflow an int. For item
    // 12 at level 3 this gives "1200" and then "3", so the key is "weaponMerge12003".
    return Numbered("weaponMerge", static_cast<long long>(id) * 100) + std::to_string(level);
}

// The rows are built on the first call and live until the program ends, so references and row
// pointers may be kept. The text fields are views of string literals and own nothing; a row made
// from a temporary string would be left dangling.
const std::vector<SavedKey>& DataKey::Table() {
    constexpr auto Int = StoreType::Int;
    constexpr auto Float = StoreType::Float;
    constexpr auto Text = StoreType::Text;
    // Each row follows the member order of SavedKey: key, numbered, type, whenMissing, meaning,
    // folder. Keys are case-sensitive, so "gem" and "Gem" are two separate entries.
    static const std::vector<SavedKey> table = {
        {"isStart", false, Int, "missing = first start", "1 after the first-start setup", "game"},
        {"level", false, Int, "1 (set at first start)", "current level, 1-based", "game"},
        {"gold", false, Int, "m_StartingGold (set at first start)", "gold balance", "game"},
        {"gem", false, Int, "0 (set at first start)", "gem balance", "game"},
        {"unitUpgrade", false, Text, "written at first start", "hero upgrade records, JSON", "game"},
        {"interAds", false, Int, "1 (set at first start)", "1: banner and interstitial adverts are shown",
         "game"},
        {"m_RateUs", false, Int, "1 (set at start if missing)", "1: the rating prompt may be offered", "ui"},
        {"m_Skill", false, Int, "missing", "present once the unit-skill hint has been shown", "progression"},
        {"normalLBoxCdTime", false, Text, "missing", "free normal loot box cooldown: seconds left",
         "rewards"},
        {"normalLBoxOldDate", false, Text, "missing", "free normal loot box cooldown: when it was saved",
         "rewards"},
        {"interCdTime", false, Text, "missing", "interstitial cooldown: seconds left", "services"},
        {"interCdOldDate", false, Text, "missing", "interstitial cooldown: when it was saved", "services"},
        {"x2ManaSpdCdTime", false, Text, "missing", "boost-mana cooldown: seconds left", "game"},
        {"x2ManaSpdOldDate", false, Text, "missing", "boost-mana cooldown: when it was saved", "game"},
        {"freeGemCdTime", false, Text, "missing", "free gem cooldown: seconds left", "ui"},
        {"freeGemOldDate", false, Text, "missing", "free gem cooldown: when it was saved", "ui"},
        {"Gem", false, Int, "0", "the game manager's separate gem counter, not the balance", "game"},
        {"FirstDay", false, Int, "-1", "day of the month of the first start", "services"},
        {"TotalTimePlay", false, Float, "0", "total battle seconds of won levels", "services"},
        {"SpinCount", false, Int, "0", "number of wheel spins reported", "services"},
        {"isSound", false, Int, "1", "music on (1) or off (0)", "fx"},
        {"isFx", false, Int, "1", "sound effects on (1) or off (0)", "fx"},
        {"SpecialReward", false, Int, "0", "1 once the first special reward has been prepared", "rewards"},
        {"Key_SR", false, Int, "0", "the special-reward refill counter", "rewards"},
        {"LastTimeAddKey_SR", false, Text, "the current time", "when the refill counter last changed",
         "rewards"},
        {"NormalBox", false, Int, "0", "normal loot boxes owned", "rewards"},
        {"EpicBox", false, Int, "0", "epic loot boxes owned", "rewards"},
        {"coinNormalBox", false, Int, "2000", "current gold price of a normal loot box", "rewards"},
        {"Talent", true, Int, "-1", "level reached in talent i; -1 = not learned", "progression"},
        {"TalentLevel", false, Int, "1", "number of talent purchases made + 1", "progression"},
        {"Tutor", true, Int, "0", "1 once tutorial step n has been finished", "ui"},
        {"First", false, Int, "1", "1 until the first start has granted the first inventory item",
         "inventory"},
        {"IndexInvent", false, Int, "the number of inventory slots in the scene", "inventory slots in use",
         "inventory"},
        {"ID_Inve", true, Int, "-1", "item id in inventory slot i; -1 = empty", "inventory"},
        {"Lv_Inve", true, Int, "-1", "item level in inventory slot i", "inventory"},
        {"SimpleLock", true, Int, "1", "1: the slot lock tied to that level is closed", "inventory"},
        {"NumberUnlock", false, Int, "28", "number of unlocked inventory slots", "inventory"},
        {"weaponMerge", true, Int, "1", "1 until the first merge making that item id and level was shown",
         "inventory"},
        // Last: the save records of the fuzz targets pick rows by their index.
        {"SpinGemPending", false, Text, "missing = no prize owed",
         "a gem-bought spin's prize not yet claimed, \"type,number\" (TypeItemSpin, amount or id); "
         "paid at the next start",
         "rewards"},
    };
    return table;
}

// Scans the rows in table order and returns the first match.
const SavedKey* DataKey::Find(std::string_view storeKey) {
    for (const SavedKey& row : Table()) {
        if (row.numbered) {
            // A shared prefix is not enough: "TalentLevel" starts with "Talent", but "Level" is
            // not a number, so the scan goes on to its own row. "Talent3" leaves "3" and matches
            // here.
            if (storeKey.starts_with(row.key) && AllDigits(storeKey.substr(row.key.size()))) return &row;
        } else if (storeKey == row.key) {
            return &row;
        }
    }
    return nullptr;
}
