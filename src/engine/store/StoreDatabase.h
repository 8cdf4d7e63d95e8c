#pragma once
// The SQLite file behind a KeyValueStore: one connection, checked on open, committing
// batches of changes. Not thread safe; use it from the thread that opened it.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase {
public:
    // The save format this build writes, kept in the kv table as the int row kSchemaVersionKey. The
    // row is the file's own: Open reads it without handing it to the store's values, and adds it to a
    // file that has none.
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kSchemaVersionKey = "schemaVersion";

    enum class OpenStatus {
        Ok,
        ReadOnly,    // opened read-only as asked: values read, no database to commit to
        Damaged,     // not a database, corrupt, or a kv table of the wrong shape: set it aside
        NewerSchema, // a schemaVersion this build does not know (a newer game's): leave it alone
        Failed,      // could not open or write (permissions, a folder in the way, disk full, locked)
    };

    struct OpenResult {
        OpenStatus status = OpenStatus::Failed;
        std::unique_ptr<StoreDatabase> database; // set when Ok
        std::string problem;                     // what was wrong when not Ok
        std::map<std::string, StoreValue> values;
        std::vector<std::string> warnings; // rows skipped and other things worth a log line
    };

    // A change for Commit: value null means the key was deleted.
    struct Change {
        const std::string* key;
        const StoreValue* value;
    };

    // Reads and checks the file before anything writes to it, so a damaged file is left
    // byte for byte as it was found. Only then switches to WAL and creates the table.
    // readOnly never writes: for a file or folder this process may not write, and for a look
    // at a file another part of the program is about to open.
    static OpenResult Open(const std::filesystem::path& file, bool readOnly = false);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // One transaction: wipe first when asked, then the changes. On failure nothing is
    // committed and `error` says why. fullSync commits with synchronous=FULL and checkpoints.
    bool Commit(bool wipe, const std::vector<Change>& changes, bool fullSync, std::string& error);

    // Makes every earlier commit durable and empties the WAL.
    bool Checkpoint(std::string& error);

private:
    explicit StoreDatabase(sqlite3* db) : db_(db) {}
    // The file read through a copy of it and its -wal journal in a temporary folder: for a WAL file
    // whose folder we may not write. Nothing when the copy cannot be made or read.
    static std::optional<OpenResult> ReadCopy(const std::filesystem::path& file);
    bool Prepare(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    bool Bind(const Change& change, std::string& error);
    bool RunChanges(bool wipe, const std::vector<Change>& changes, std::string& error);

    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* wipe_ = nullptr;
};

} // namespace engine
