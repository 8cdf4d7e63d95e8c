/*
 * Checks the table of level locks and supplies a built-in one. Validate stops at the first bad
 * record and returns its message, so an empty result means every record passed.
 */
#include "inventory/ListSimpleLock.h"

#include <set>
#include <utility>

namespace {
// Slots from here on are governed by the bought rows.
constexpr int kFirstRowLocked = 28;
constexpr int kMaxLevel = 1000;
// The starting hero's slot and the tutorial's merge and wear slots are always open.
const std::set<int> kAlwaysOpen = {0, 4, 8, 10};
} // namespace

std::string ListSimpleLock::Validate() const {
    std::set<int> seen;
    for (size_t i = 0; i < simpleLocks.size(); ++i) {
        const SimpleLock& r = simpleLocks[i];
        const std::string at = "member 'simpleLocks[" + std::to_string(i) + "]";
        if (r.index < 0 || r.index >= kFirstRowLocked)
            return at + ".index': must be 0 to " + std::to_string(kFirstRowLocked - 1) + " (slots from " +
                   std::to_string(kFirstRowLocked) + " on are bought by the row), found " +
                   std::to_string(r.index);
        if (kAlwaysOpen.count(r.index))
            return at + ".index': slot " + std::to_string(r.index) +
                   " must stay open (the starting hero and the tutorial use it)";
        // Each slot may carry one lock, while two slots may share a level, since only indexes are
        // checked for repeats.
        if (!seen.insert(r.index).second)
            return at + ".index': slot " + std::to_string(r.index) + " is level-locked twice";
        if (r.level < 1 || r.level > kMaxLevel)
            return at + ".level': must be 1 to " + std::to_string(kMaxLevel) + ", found " +
                   std::to_string(r.level);
    }
    return {};
}

ListSimpleLock ListSimpleLock::BuiltIn() {
    ListSimpleLock l;
    // Each pair is {level, index}: {3, 5} opens slot 5 at level 3. All six satisfy Validate, so
    // edits here should keep clear of the always-open slots.
    const std::pair<int, int> records[] = {{3, 5}, {5, 1}, {7, 2}, {10, 6}, {14, 3}, {18, 7}};
    for (auto [level, index] : records)
        l.simpleLocks.push_back(SimpleLock{level, index, false});
    return l;
}
