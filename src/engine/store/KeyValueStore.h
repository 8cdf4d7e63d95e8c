#pragma once
// The game's persistent key-value store: int, float and text values by key.
//
// Reads come from memory; writes change memory at once and mark the key dirty. Flush commits
// the dirty keys in one SQLite transaction (WAL, synchronous NORMAL): the engine calls
// FlushFrame at the end of every frame, and Flush (fullSync) on pause, quit and scene change.
// A write marked lazy (a value restamped every frame, such as a running cooldown's time left
// and date) does not cause a commit by itself: it joins the next commit, and on its own is
// committed at most once a second. A hard kill therefore loses the writes since the last
// commit: at most the frame's writes, or about a second of lazy ones. Open never fails: a
// damaged file is set aside (kept) and the store starts fresh; a file that cannot be opened at
// all gives a memory-only store. Not thread safe.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    // Opening a file this process may not write (its mode or its folder's, a read-only mount) reads
    // it and never writes: IsReadOnly. A file of a newer game (its schemaVersion row) is left
    // untouched and the store starts empty in memory: IsRefused. Refusal says so without opening
    // the store, for a program that would rather stop (nothing when the file is absent or usable).
    static std::optional<std::string> Refusal(const std::filesystem::path& file);

    // Closes without flushing: the engine flushes explicitly at quit.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key, or one holding another type, reads as `def`.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetText(const std::string& key, std::string def = "") const;

    enum class Write { Now, Lazy };
    // How long a lazy write may wait for a commit, in the seconds FlushFrame is given.
    static constexpr double kLazyInterval = 1.0;

    // A write may change the key's type. Writing the value it already holds changes nothing
    // (except that a Now write of a value still waiting lazily makes it wait no longer).
    void SetInt(const std::string& key, int value, Write write = Write::Now);
    void SetFloat(const std::string& key, float value, Write write = Write::Now);
    void SetText(const std::string& key, std::string value, Write write = Write::Now);

    bool HasKey(const std::string& key) const;
    StoreType TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Also wipes rows that were skipped as unreadable when the file was opened.
    void DeleteAll();
    std::vector<std::string> Keys() const; // sorted

    // Commits every pending change, lazy ones included, in one transaction; with nothing
    // pending and no fullSync it does nothing. fullSync commits with synchronous FULL,
    // checkpoints the WAL and returns to NORMAL. On failure the changes stay pending for the
    // next Flush and false is returned.
    bool Flush(bool fullSync = false);
    // The end of a frame at `now` (seconds on a clock that only moves forward): as Flush(),
    // except that lazy writes alone wait until kLazyInterval has passed since the last commit.
    bool FlushFrame(double now);
    // Process-wide, for crash tests: called by Flush with the store just before it commits, so
    // that a journal of what each commit holds is on disk before the commit is. Empty removes it.
    static void SetCommitObserver(std::function<void(const KeyValueStore&)> observer);
    // Keys written or deleted since the last commit, lazy ones included; a pending DeleteAll
    // counts as one.
    size_t DirtyCount() const;
    // Drops unflushed changes and closes the file, as a hard kill would; the store then
    // lives in memory only.
    void Abandon();

    bool IsPersistent() const { return database_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsRefused() const { return refused_; }
    const std::filesystem::path& File() const { return file_; } // empty when memory-only

private:
    KeyValueStore();
    void Set(const std::string& key, StoreValue value, Write write);
    bool Commit(bool fullSync);

    std::filesystem::path file_;
    std::unique_ptr<StoreDatabase> database_;
    std::map<std::string, StoreValue> values_;
    std::unordered_set<std::string> dirty_;
    std::unordered_set<std::string> lazy_; // never also in dirty_
    double now_ = 0;                       // the last time FlushFrame was given
    double lastCommit_ = -kLazyInterval;   // the first lazy write commits at its frame's end
    bool pendingWipe_ = false;
    bool readOnly_ = false;
    bool refused_ = false;
    std::string lastFlushError_; // logged once until a flush succeeds again
};

} // namespace engine
