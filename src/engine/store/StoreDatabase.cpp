/*
 * Loads the kv table of an SQLite file into a map and writes batches of changes back to it. Open
 * works in a fixed order: connect, check integrity, compare the table's shape, read the rows,
 * judge the schema version, and only then switch to WAL, create what is missing and prepare the
 * statements. A failure on the way is sorted into a status that tells the caller whether the file
 * may be set aside, must be left alone or can only be read. Afterwards Commit runs each batch as
 * one transaction through the prepared statements, which live as long as the connection.
 */
#include "engine/store/StoreDatabase.h"

#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <stdlib.h>
#include <system_error>

namespace engine {

namespace {

// How long SQLite keeps retrying a lock held by another connection before it gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

using sqlite::ColumnText;
using sqlite::Exec;
using sqlite::ForEachRow;
using sqlite::IsDamage;
using sqlite::Join;

// HasExpectedShape and kExpectedShape must change together with this, or a table made here would
// count as damaged at the next open. The value column has no declared type so that SQLite keeps
// integers, reals, text and blobs as they were bound, which ReadValue relies on.
const char* const kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";
const char* const kExpectedShape = "(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";

struct Column {
    std::string name;
    std::string type;
    bool notNull;
    int pk;
};

std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Column order and names must match exactly, while declared types are compared without regard to
// case. Requiring pk 1 for key and 0 for the others rules out a key made of several columns.
bool HasExpectedShape(const std::vector<Column>& columns) {
    if (columns.size() != 3) return false;
    const Column& key = columns[0];
    const Column& type = columns[1];
    const Column& value = columns[2];
    return key.name == "key" && Upper(key.type) == "TEXT" && key.pk == 1 && type.name == "type" &&
           Upper(type.type) == "INTEGER" && type.notNull && type.pk == 0 && value.name == "value" &&
           value.type.empty() && value.pk == 0;
}

// Rebuilds the column list for the damage message: a key column of type TEXT with pk 1 and an
// untyped value column give "(key TEXT PRIMARY KEY, value)".
std::string DescribeShape(const std::vector<Column>& columns) {
    std::vector<std::string> parts;
    for (const Column& c : columns) {
        std::string part = c.name;
        if (!c.type.empty()) part += " " + c.type;
        if (c.pk) part += " PRIMARY KEY";
        if (c.notNull) part += " NOT NULL";
        parts.push_back(part);
    }
    return "(" + Join(parts, ", ") + ")";
}

const char* SqlTypeName(int sqlType) {
    switch (sqlType) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
}

// Reads the value column as the row's declared type. Floats are REAL (a double holds every
// float exactly) or, for NaN which SQLite cannot store as REAL, four bytes of the float.
bool ReadValue(sqlite3_stmt* row, StoreType type, StoreValue& out, std::string& why) {
    // Asked before the value is read, because SQLite's column functions may convert a value and
    // its type is undefined after that.
    const int sqlType = sqlite3_column_type(row, 2);
    switch (type) {
    case StoreType::Int: {
        if (sqlType != SQLITE_INTEGER) break;
        // Read as 64 bits so that the range test sees the whole number: 2147483647 is accepted,
        // 2147483648 is refused rather than cut down.
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            why = "int value " + std::to_string(v) + " does not fit in 32 bits";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    case StoreType::Float: {
        if (sqlType == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(row, 2);
            // Infinity passes, since a float can hold it; only finite numbers beyond FLT_MAX are
            // refused. 1e39 is one, as FLT_MAX is about 3.4e38, and casting it to float would be
            // undefined.
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) {
                char text[32];
                std::snprintf(text, sizeof text, "%.9g", v);
                why = std::string("float value ") + text + " is out of range";
                return false;
            }
            out = static_cast<float>(v);
            return true;
        }
        if (sqlType == SQLITE_INTEGER) { // a hand edit such as 2 for 2.0
            out = static_cast<float>(sqlite3_column_int64(row, 2));
            return true;
        }
        // The size must match before the copy. memcpy is used because the blob's address need not
        // be aligned for a float.
        if (sqlType == SQLITE_BLOB && sqlite3_column_bytes(row, 2) == sizeof(float)) {
            float v;
            std::memcpy(&v, sqlite3_column_blob(row, 2), sizeof v);
            out = v;
            return true;
        }
        break;
    }
    case StoreType::Text:
        if (sqlType != SQLITE_TEXT) break;
        out = ColumnText(row, 2);
        return true;
    case StoreType::None:
        break;
    }
    // Reached by each case that broke out above because the stored type does not fit the declared
    // one.
    why = std::string("type ") + StoreTypeName(type) + " but the value is " + SqlTypeName(sqlType);
    return false;
}

// A bad row costs only itself: it adds a warning and loading goes on. The row stays in the table
// until its key is written or deleted, or the table is wiped.
void LoadRow(sqlite3_stmt* row, StoreDatabase::OpenResult& result) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        result.warnings.push_back(std::string("skipped a row whose key is ") +
                                  SqlTypeName(sqlite3_column_type(row, 0)));
        return;
    }
    std::string key = ColumnText(row, 0);
    const sqlite3_int64 code = sqlite3_column_int64(row, 1);
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || code < 1 || code > 3) {
        result.warnings.push_back("skipped key '" + key + "': unknown type " + ColumnText(row, 1));
        return;
    }
    StoreValue value;
    std::string why;
    if (!ReadValue(row, static_cast<StoreType>(code), value, why)) {
        result.warnings.push_back("skipped key '" + key + "': " + why);
        return;
    }
    result.values.insert_or_assign(std::move(key), std::move(value));
}

// SQLite's URI form of a path: every byte but the plain ones percent-encoded, so '?', '#' and '%' in a
// folder name stay part of the name.
std::string ReadOnlyUri(const std::filesystem::path& file, bool immutable) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

// A missing journal sets ec, and an empty one holds no commits; both count as none.
bool HasJournal(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

// Takes the schemaVersion row out of the values; the reason to refuse the file when it names a
// version this build does not know.
std::optional<std::string> TakeSchemaVersion(std::map<std::string, StoreValue>& values, bool& present) {
    const auto it = values.find(StoreDatabase::kSchemaVersionKey);
    present = it != values.end();
    // A file without the row is accepted, and Open adds the row if it may write.
    if (!present) return std::nullopt;
    const int* version = std::get_if<int>(&it->second);
    const std::string known = std::to_string(StoreDatabase::kSchemaVersion);
    // Only an int from 1 to kSchemaVersion passes, and the row is then removed so that it does not
    // appear among the store's keys. A larger number, 0, a negative one or a float or text value
    // leads to one of the refusals below.
    if (version && *version >= 1 && *version <= StoreDatabase::kSchemaVersion) {
        values.erase(it);
        return std::nullopt;
    }
    if (version && *version > StoreDatabase::kSchemaVersion)
        return "it was written by a newer version of the game (schemaVersion " + std::to_string(*version) +
               "; this version reads up to " + known + ")";
    return std::string("its schemaVersion is not a version of the game (this version reads 1 to ") + known +
           ")";
}

// OR IGNORE matters when the row exists but LoadRow skipped it: Open then takes the version as
// absent, and a plain INSERT would fail on the primary key. The key goes into the SQL unescaped,
// so the constant must not contain a quote.
std::string SchemaVersionInsert() {
    char sql[128];
    std::snprintf(sql, sizeof sql, "INSERT OR IGNORE INTO kv(key, type, value) VALUES('%s', %d, %d)",
                  StoreDatabase::kSchemaVersionKey, static_cast<int>(StoreType::Int),
                  StoreDatabase::kSchemaVersion);
    return sql;
}

} // namespace

StoreDatabase::OpenResult StoreDatabase::Open(const std::filesystem::path& file, bool readOnly) {
    OpenResult result;
    sqlite3* raw = nullptr;
    std::unique_ptr<StoreDatabase> database;
    // May run twice, so it first closes the previous connection and clears raw.
    auto open = [&](bool immutable) {
        database.reset();
        raw = nullptr;
        const int rc =
            readOnly
                ? sqlite3_open_v2(ReadOnlyUri(file, immutable).c_str(), &raw,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                : sqlite3_open_v2(file.c_str(), &raw,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Owned before rc is looked at: SQLite usually hands out a handle even when opening fails,
        // and it must still be closed.
        database.reset(new StoreDatabase(raw));
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(raw, kBusyTimeoutMs);
            // Closing would otherwise checkpoint a WAL into a file we may be about to set aside.
            sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        return rc;
    };
    // Only codes that IsDamage accepts give Damaged, the status on which KeyValueStore moves the
    // file away. It moves result out, so the caller must return at once. raw is null when SQLite
    // could not allocate a handle, and the text then comes from the code alone.
    auto fail = [&](int rc, std::string what) {
        result.status = IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
        result.problem = std::move(what) + " (" + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")";
        return std::move(result);
    };
    const int openRc = open(false);
    if (openRc != SQLITE_OK) return fail(openRc, "cannot open it");

    std::vector<std::string> report;
    std::string unchecked;
    int rc = sqlite::CheckIntegrity(raw, report, unchecked);
    if (readOnly && rc != SQLITE_DONE && !IsDamage(rc)) {
        // A WAL file in a folder we may not write has no shared index to read through. Its journal is
        // replayed into a copy in a folder of ours; without one the file reads as one nothing changes.
        if (HasJournal(file)) {
            if (std::optional<OpenResult> copy = ReadCopy(file)) return std::move(*copy);
        }
        if (open(true) == SQLITE_OK) {
            if (HasJournal(file))
                result.warnings.push_back("its -wal journal cannot be read from a read-only folder; the "
                                          "latest progress in it is not shown");
            rc = sqlite::CheckIntegrity(raw, report, unchecked);
        }
    }
    if (rc != SQLITE_DONE) return fail(rc, unchecked);
    // A sound file reports the single line "ok"; anything else is a list of faults.
    if (report != std::vector<std::string>{"ok"}) {
        result.status = OpenStatus::Damaged;
        result.problem = "it failed the integrity check: " + Join(report, "; ");
        return result;
    }

    std::vector<std::string> otherTables;
    std::vector<Column> columns;
    // SQLite's own tables are left out, so the list holds only what some program created. Table
    // names ignore case in SQLite, so KV counts as kv.
    rc = ForEachRow(raw, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                    [&](sqlite3_stmt* row) {
                        std::string name = ColumnText(row, 0);
                        if (Upper(name) != "KV") otherTables.push_back(std::move(name));
                    });
    if (rc == SQLITE_DONE) {
        // table_info gives no rows for a table that does not exist, so empty columns mean there is
        // no kv. Fields 1, 2, 3 and 5 are the name, type, not-null flag and key position.
        rc = ForEachRow(raw, "PRAGMA table_info(kv)", [&](sqlite3_stmt* row) {
            columns.push_back({ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3) != 0,
                               sqlite3_column_int(row, 5)});
        });
    }
    if (rc != SQLITE_DONE) return fail(rc, "cannot read its schema");
    const bool hasTable = !columns.empty();
    // No tables at all is a new or empty file, which gets its kv below. Other tables beside a kv
    // are accepted.
    if (!hasTable && !otherTables.empty()) {
        result.status = OpenStatus::Damaged;
        result.problem =
            "it is a database of something else: tables " + Join(otherTables, ", ") + " but no kv";
        return result;
    }
    if (hasTable && !HasExpectedShape(columns)) {
        result.status = OpenStatus::Damaged;
        result.problem =
            "its kv table has the columns " + DescribeShape(columns) + " instead of " + kExpectedShape;
        return result;
    }
    if (hasTable) {
        rc = ForEachRow(raw, "SELECT key, type, value FROM kv",
                        [&](sqlite3_stmt* row) { LoadRow(row, result); });
        if (rc != SQLITE_DONE) return fail(rc, "cannot read its rows");
    }
    // Checked before anything is written: a newer game's file is never touched.
    bool hasVersion = false;
    if (auto problem = TakeSchemaVersion(result.values, hasVersion)) {
        result.status = OpenStatus::NewerSchema;
        result.problem = std::move(*problem);
        result.values.clear();
        return result;
    }
    // No database is handed over; the local connection closes on return.
    if (readOnly) {
        result.status = OpenStatus::ReadOnly;
        return result;
    }

    // From here on we write to the file.
    std::string mode;
    rc = ForEachRow(raw, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
    if (rc != SQLITE_DONE) return fail(rc, "cannot switch it to WAL");
    if (mode != "wal")
        result.warnings.push_back("the file stays in journal mode '" + mode + "' instead of WAL");
    if ((rc = Exec(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "cannot set synchronous");
    // Table and version row are written separately. If the process dies in between, the next open
    // finds a kv without a version and adds the row.
    if (!hasTable && (rc = Exec(raw, kCreateTable)) != SQLITE_OK)
        return fail(rc, "cannot create the kv table");
    if (!hasVersion && (rc = Exec(raw, SchemaVersionInsert().c_str())) != SQLITE_OK)
        return fail(rc, "cannot write its schema version");
    // The checks have passed and the file will not be set aside, so closing may checkpoint the WAL
    // again.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string error;
    // Prepared only now because the statements are compiled against the kv table, which must
    // already exist.
    if (!database->Prepare(error)) {
        result.status = OpenStatus::Failed;
        result.problem = "cannot prepare statements (" + error + ")";
        return result;
    }
    result.status = OpenStatus::Ok;
    result.database = std::move(database);
    return result;
}

// Opens a private copy for writing, so SQLite can replay the journal and Open can make its own
// writes without touching the original. Returns nothing when the copy cannot be made or used, and
// Open then falls back to the immutable read.
std::optional<StoreDatabase::OpenResult> StoreDatabase::ReadCopy(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path(ec) / "brawlmore-readonly-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return std::nullopt;
    const fs::path folder = pattern;
    const fs::path copy = folder / file.filename();
    std::optional<OpenResult> result;
    fs::copy_file(file, copy, ec);
    // SQLite finds a journal by the database's name plus -wal, so the copy must be named the same
    // way.
    if (!ec) fs::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
    if (!ec) {
        OpenResult read = Open(copy, false);
        // The connection has to close before the folder is removed.
        read.database.reset();
        if (read.status == OpenStatus::Ok) {
            // The copy was writable but the real file is not, so the caller must see ReadOnly.
            read.status = OpenStatus::ReadOnly;
            result = std::move(read);
        } else if (read.status == OpenStatus::NewerSchema) {
            result = std::move(read);
        }
    }
    fs::remove_all(folder, ec);
    return result;
}

// Statements go first, because sqlite3_close refuses to close a connection that still has some.
// Both calls accept null, which covers an open that failed early.
StoreDatabase::~StoreDatabase() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, erase_, wipe_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool StoreDatabase::Prepare(std::string& error) {
    return sqlite::PrepareAll(
        db_,
        {
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
            {&upsert_, "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&erase_, "DELETE FROM kv WHERE key = ?1"},
            {&wipe_, "DELETE FROM kv"},
        },
        error);
}

// The message is copied before the reset, and the reset comes even after a failure, since a
// statement must be reset before it can be bound and run again.
bool StoreDatabase::Step(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return ok;
}

// A null value selects the delete, otherwise the upsert. SQLITE_STATIC makes SQLite keep the
// pointers without copying, which holds because Step runs the statement before this returns and
// the change's key and value outlive the call. Lengths are passed explicitly, so a zero byte does
// not end a text early.
bool StoreDatabase::Bind(const Change& change, std::string& error) {
    const std::string& key = *change.key;
    sqlite3_stmt* statement = change.value ? upsert_ : erase_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (change.value) {
        const StoreValue& value = *change.value;
        sqlite3_bind_int(statement, 2, static_cast<int>(TypeOfValue(value)));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // SQLite would turn a NaN into NULL, so its four bytes go in as a blob that ReadValue
            // recognises by size.
            if (std::isnan(*f)) {
                sqlite3_bind_blob(statement, 3, f, sizeof(float), SQLITE_STATIC);
            } else {
                sqlite3_bind_double(statement, 3, static_cast<double>(*f));
            }
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    return Step(statement, error);
}

// The wipe comes before the changes, or it would delete the rows just written. BEGIN IMMEDIATE
// takes the write lock at the start, so waiting for another writer happens there and not halfway
// through. The first failure skips everything that follows.
bool StoreDatabase::RunChanges(bool wipe, const std::vector<Change>& changes, std::string& error) {
    if (!Step(begin_, error)) return false;
    bool ok = !wipe || Step(wipe_, error);
    for (size_t i = 0; ok && i < changes.size(); ++i)
        ok = Bind(changes[i], error);
    if (ok) ok = Step(commit_, error);
    // Some errors make SQLite roll back by itself, and autocommit is then on again. Otherwise the
    // transaction is still open and would make the next BEGIN fail. The rollback's own error is
    // dropped to keep the one that caused it.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Step(rollback_, ignored);
    }
    return ok;
}

bool StoreDatabase::Commit(bool wipe, const std::vector<Change>& changes, bool fullSync, std::string& error) {
    if (!wipe && changes.empty() && !fullSync) return true;
    // Set outside the transaction, because SQLite does not allow the level to change inside one.
    if (fullSync) Exec(db_, "PRAGMA synchronous=FULL");
    // A full sync with nothing to write skips the transaction and goes straight to the checkpoint.
    bool ok = (!wipe && changes.empty()) || RunChanges(wipe, changes, error);
    if (fullSync) {
        // If this fails the changes are already committed, yet false is returned and the caller
        // sends them again. That does no harm: repeating the same wipe, upserts and deletes ends
        // in the same rows.
        if (ok) ok = Checkpoint(error);
        Exec(db_, "PRAGMA synchronous=NORMAL");
    }
    return ok;
}

bool StoreDatabase::Checkpoint(std::string& error) {
    // TRUNCATE moves the whole WAL into the main file and then cuts the journal to zero bytes.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the commit itself is already durable.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;
    error = sqlite3_errmsg(db_);
    return false;
}

} // namespace engine
