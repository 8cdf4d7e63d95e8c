#pragma once
// A test-only journal of the store's commits: with BRAWLMORE_COMMIT_JOURNAL=FILE every commit first
// appends one JSON line to FILE holding the saved progress (level, balances, boxes, upgrades,
// talents, inventory) and what the player was doing, so that a crash test knows every state the
// save may be found in after a kill. Cooldown keys are left out: they are not progress.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class KeyValueStore;
}

namespace commit_journal {

// Installs the store's commit observer when BRAWLMORE_COMMIT_JOURNAL names a file.
void InstallFromEnvironment();
// The activity written with the next lines ("merge", "battle", ...).
void SetActivity(const std::string& activity);
// The progress keys of the store and their values; a line holds this under "values".
nlohmann::json Progress(const engine::KeyValueStore& store);

} // namespace commit_journal
