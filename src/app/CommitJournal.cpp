/*
 * Writes the saved progress as a JSON line to a file each time the store calls its commit
 * observer. SetActivity changes one string shared by the whole process, and the observer reads it
 * when a commit happens, so a line carries the latest activity set before it. Without the
 * environment variable no observer is installed.
 */
#include "app/CommitJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "game/DataKey.h"

namespace commit_journal {

namespace {

std::string& Activity() {
    static std::string activity = "start";
    return activity;
}

// The list is matched against the name of the row DataKey::Find returns, not against the key
// itself; a key without a row is not progress. Case counts: "gem" and "Gem" are separate entries.
bool IsProgress(const std::string& key) {
    // Cooldowns, settings, tutorial and analytics keys are left out on purpose.
    static constexpr std::array<std::string_view, 19> kRows = {
        "level",   "gold",          "gem",     "Gem",           "unitUpgrade", "NormalBox",
        "EpicBox", "coinNormalBox", "Key_SR",  "SpecialReward", "Talent",      "TalentLevel",
        "First",   "IndexInvent",   "ID_Inve", "Lv_Inve",       "SimpleLock",  "NumberUnlock",
        "SpinGemPending"};
    const SavedKey* row = DataKey::Find(key);
    if (!row) return false;
    for (std::string_view r : kRows)
        if (row->key == r) return true;
    return false;
}

} // namespace

void SetActivity(const std::string& activity) {
    Activity() = activity;
}

nlohmann::json Progress(const engine::KeyValueStore& store) {
    // Starts as an object so that a store with no progress gives {} rather than null.
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& key : store.Keys()) {
        if (!IsProgress(key)) continue;
        switch (store.TypeOf(key)) {
        case engine::StoreType::Int:
            values[key] = store.GetInt(key);
            break;
        case engine::StoreType::Float:
            values[key] = store.GetFloat(key);
            break;
        case engine::StoreType::Text:
            values[key] = store.GetText(key);
            break;
        default:
            break;
        }
    }
    return values;
}

void InstallFromEnvironment() {
    const char* file = std::getenv("BRAWLMORE_COMMIT_JOURNAL");
    if (!file || !*file) return;
    // One write(2) a line on an O_APPEND descriptor: a kill leaves whole lines, at most a torn last one.
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // A journal that cannot be opened is skipped silently, and the program runs on without one.
    if (fd < 0) return;
    // The observer holds its own copy of the descriptor, which stays open after this function
    // returns.
    engine::KeyValueStore::SetCommitObserver([fd](const engine::KeyValueStore& store) {
        nlohmann::json line = {{"activity", Activity()}, {"pid", ::getpid()}, {"values", Progress(store)}};
        // Indent -1 keeps the JSON on one line, and invalid UTF-8 is replaced where dump would
        // otherwise throw.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        ssize_t done = 0;
        // write may take only part: if 200 of 300 bytes went out, the next call sends the
        // remaining 100.
        while (done < static_cast<ssize_t>(text.size())) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += n;
        }
    });
}

} // namespace commit_journal
