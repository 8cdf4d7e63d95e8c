#pragma once
// The game's persistent key-value store: int, float and text values by key.
//
// Reads come from memory; writes change memory at once and mark the key dirty. Flush commits
// the dirty keys in one SQLite transaction (WAL, synchronous NORMAL): the engine calls it at
// the end of every frame, and with fullSync on pause and quit. A hard kill therefore loses at
// most the writes since the last Flush. Open never fails: a damaged file is set aside (kept)
// and the store starts fresh; a file that cannot be opened at all gives a memory-only store.
// Not thread safe.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

class StoreDatabase;

class KeyValueStore {
public:
    // An empty path gives a memory-only store. `message` receives what went wrong, if
    // anything (a damaged file set aside, skipped rows, memory-only fallback); it is empty
    // after a clean open. The same text goes to the log as warnings.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                               std::string* message = nullptr);
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    // Closes without flushing: the engine flushes explicitly at quit.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key, or one holding another type, reads as `def`.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetText(const std::string& key, std::string def = "") const;

    // A write may change the key's type. Writing the value it already holds changes nothing.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetText(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    StoreType TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Also wipes rows that were skipped as unreadable when the file was opened.
    void DeleteAll();
    std::vector<std::string> Keys() const; // sorted

    // Commits every pending change in one transaction; with nothing pending and no fullSync
    // it does nothing. fullSync commits with synchronous FULL, checkpoints the WAL and returns
    // to NORMAL. On failure the changes stay pending for the next Flush and false is returned.
    bool Flush(bool fullSync = false);
    // Keys written or deleted since the last Flush; a pending DeleteAll counts as one.
    size_t DirtyCount() const;
    // Drops unflushed changes and closes the file, as a hard kill would; the store then
    // lives in memory only.
    void Abandon();

    bool IsPersistent() const { return database_ != nullptr; }
    const std::filesystem::path& File() const { return file_; } // empty when memory-only

private:
    KeyValueStore();
    void Set(const std::string& key, StoreValue value);

    std::filesystem::path file_;
    std::unique_ptr<StoreDatabase> database_;
    std::map<std::string, StoreValue> values_;
    std::unordered_set<std::string> dirty_;
    bool pendingWipe_ = false;
    std::string lastFlushError_; // logged once until a flush succeeds again
};

} // namespace engine
