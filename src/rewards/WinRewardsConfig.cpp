/*
 * Supplies the built-in table of level rewards, looks entries up and checks a table for faults. An
 * entry is keyed by its level together with its free flag, and both lookups share one linear
 * search that takes the first match. Validation protects that key: a second entry with the same
 * pair could never be reached, so it counts as an error. Checking stops at the first fault and
 * returns it as text, while an empty string means that the table passed.
 */
#include "rewards/WinRewardsConfig.h"

#include <set>
#include <utility>

namespace {
// The identifiers run without a gap from Gold (-2) to Hero11 (11), so one range check covers them
// all. An identifier added beyond either end needs these bounds moved too.
constexpr int kMinId = static_cast<int>(ItemRewards::Gold);
constexpr int kMaxId = static_cast<int>(ItemRewards::Hero11);
constexpr int kMinAmount = 1;
constexpr int kMaxAmount = 1000000;
// One reveal slot of the single claim screen per item.
constexpr size_t kMaxItems = 5;
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 1000;

// The pointer leads into the vector itself, so changing the list afterwards can leave it dangling.
// A level without a matching entry gives nullptr, as free level 3 does in the built-in table.
const WinRewards* First(const std::vector<WinRewards>& entries, int level, bool free) {
    for (const WinRewards& e : entries)
        if (e.m_Level == level && e.m_Free == free) return &e;
    return nullptr;
}

WinRewardItem Item(ItemRewards id, int amount) {
    return WinRewardItem{id, amount};
}
} // namespace

const WinRewards* WinRewardsConfig::GetWinRewards(int level) const {
    return First(m_WinRewards, level, false);
}

const WinRewards* WinRewardsConfig::GetFreeWinRewards(int level) const {
    return First(m_WinRewards, level, true);
}

std::string WinRewardsConfig::Validate() const {
    // One level may hold a free and a video entry, but not two of the same kind.
    std::set<std::pair<int, bool>> seen;
    for (size_t i = 0; i < m_WinRewards.size(); ++i) {
        const WinRewards& e = m_WinRewards[i];
        // The quote opened here is closed by each message once it has added the field, giving
        // 'm_WinRewards[0].m_Level'.
        const std::string at = "member 'm_WinRewards[" + std::to_string(i) + "]";
        if (e.m_Level < kMinLevel || e.m_Level > kMaxLevel)
            return at + ".m_Level': must be " + std::to_string(kMinLevel) + " to " +
                   std::to_string(kMaxLevel) + ", found " + std::to_string(e.m_Level);
        if (!seen.insert({e.m_Level, e.m_Free}).second)
            return at + ".m_Free': a second " + (e.m_Free ? "free" : "video") + " entry for level " +
                   std::to_string(e.m_Level) + " would never be used";
        if (e.m_Items.empty() || e.m_Items.size() > kMaxItems)
            return at + ".m_Items': needs 1 to " + std::to_string(kMaxItems) + " items, found " +
                   std::to_string(e.m_Items.size());
        for (size_t j = 0; j < e.m_Items.size(); ++j) {
            const WinRewardItem& item = e.m_Items[j];
            const std::string itemAt = at + ".m_Items[" + std::to_string(j) + "]";
            const int id = static_cast<int>(item.m_Id);
            if (id < kMinId || id > kMaxId)
                return itemAt + ".m_Id': must be " + std::to_string(kMinId) + " to " +
                       std::to_string(kMaxId) + ", found " + std::to_string(id);
            if (item.m_Amount < kMinAmount || item.m_Amount > kMaxAmount)
                return itemAt + ".m_Amount': must be " + std::to_string(kMinAmount) + " to " +
                       std::to_string(kMaxAmount) + ", found " + std::to_string(item.m_Amount);
        }
    }
    return {};
}

WinRewardsConfig WinRewardsConfig::BuiltIn() {
    using R = ItemRewards;
    WinRewardsConfig c;
    auto add = [&c](int level, bool free, std::vector<WinRewardItem> items) {
        c.m_WinRewards.push_back(WinRewards{level, free, std::move(items)});
    };
    add(1, true, {Item(R::Weapon1, 1), Item(R::Gold, 200)});
    add(2, true, {Item(R::Weapon0, 1), Item(R::Weapon2, 1)});
    add(4, true, {Item(R::Hero5, 1), Item(R::Gold, 300)});
    add(9, true, {Item(R::Gold, 3000), Item(R::Hero6, 1)});
    add(10, true, {Item(R::Gem, 50), Item(R::Weapon1, 2)});
    add(14, true, {Item(R::Hero7, 1)});
    add(20, true, {Item(R::Gem, 50), Item(R::Weapon3, 2)});
    add(30, true, {Item(R::Gold, 8000), Item(R::Gem, 50), Item(R::Weapon1, 2), Item(R::Weapon2, 2)});
    add(40, true, {Item(R::Gold, 15000), Item(R::Gem, 50), Item(R::Weapon0, 2), Item(R::Weapon3, 2)});
    add(50, true, {Item(R::Gold, 25000), Item(R::Gem, 100), Item(R::Weapon1, 3)});
    // The video chest of every level: gold that grows with the level, one weapon, gems every fifth.
    for (int m = 1; m <= 59; ++m) {
        // Level 5 gives 200 + 50 * 5 = 450 gold and, as 5 % 4 is 1, one Weapon1; the next line
        // adds its gems. The cast holds because the remainders 0 to 3 are exactly the values of
        // Weapon0 to Weapon3.
        std::vector<WinRewardItem> items = {Item(R::Gold, 200 + 50 * m), Item(static_cast<R>(m % 4), 1)};
        if (m % 5 == 0) items.push_back(Item(R::Gem, 10));
        add(m, false, std::move(items));
    }
    return c;
}
