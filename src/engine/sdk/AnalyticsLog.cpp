/*
 * Loads an analytics database into memory in two passes, events first and then their parameters.
 * Before any row is read the file must open, pass SQLite's integrity check and have the expected
 * tables. A failure at any of these steps ends the read with a problem text, while a single odd
 * parameter only adds a warning.
 */
#include "engine/sdk/AnalyticsLog.h"

#include <sqlite3.h>

#include <map>
#include <system_error>

#include "engine/sdk/AnalyticsSchema.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace {

// Owns the connection for the length of one read, so each early return closes it. NOMUTEX suits it
// because only the reading thread uses the connection.
class ReadOnlyDatabase {
public:
    explicit ReadOnlyDatabase(const std::filesystem::path& file) {
        rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~ReadOnlyDatabase() { sqlite3_close(db); }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
    // SQLite can fail to open without giving a handle, for instance when out of memory; the text
    // then comes from the code alone.
    std::string Error(int code) const { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
};

} // namespace

AnalyticsLog::ReadResult AnalyticsLog::Read(const std::filesystem::path& file) {
    ReadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        result.ok = true;
        return result;
    }
    const std::string prefix = "the analytics file " + file.string() + " ";
    ReadOnlyDatabase database(file);
    // Leaves ok false but keeps events already gathered, so callers must test ok before using
    // them.
    auto fail = [&](int rc, const std::string& what) {
        result.problem = prefix + what + " (" + database.Error(rc) + ")";
        return result;
    };
    if (database.rc != SQLITE_OK) return fail(database.rc, "cannot be opened");
    // Waits up to two seconds for a lock held by a running game instead of failing at once.
    sqlite3_busy_timeout(database.db, 2000);
    std::vector<std::string> report;
    std::string unchecked;
    int rc = sqlite::CheckIntegrity(database.db, report, unchecked);
    if (rc != SQLITE_DONE) return fail(rc, "is damaged: " + unchecked);
    // A check that ran to its end may still have found damage; a sound file gives exactly one row,
    // "ok".
    if (report != std::vector<std::string>{"ok"}) {
        result.problem = prefix + "is damaged: it failed the integrity check: " + sqlite::Join(report, "; ");
        return result;
    }
    std::string other;
    const analytics_schema::Shape shape = analytics_schema::CheckShape(database.db, other, rc);
    if (shape == analytics_schema::Shape::Unreadable) return fail(rc, "cannot be read");
    if (shape == analytics_schema::Shape::Other) {
        result.problem = prefix + "is damaged: " + other;
        return result;
    }
    // A database without tables has had nothing recorded yet, which is a good read with no events.
    if (shape == analytics_schema::Shape::Empty) {
        result.ok = true;
        return result;
    }

    // Maps an event id to its place in result.events. With ids 4 and 7 it holds 4 to 0 and 7 to 1,
    // so a parameter of event 7 joins events[1]. Ids may have gaps, so they cannot serve as places
    // themselves.
    std::map<int64_t, size_t> index;
    rc = sqlite::ForEachRow(database.db, "SELECT id, time, name FROM events ORDER BY id",
                            [&](sqlite3_stmt* row) {
                                RecordedAnalyticsEvent e;
                                e.id = sqlite3_column_int64(row, 0);
                                e.time = sqlite::ColumnText(row, 1);
                                e.event.name = sqlite::ColumnText(row, 2);
                                // Taken before the push, when the size equals the place the new
                                // event will get.
                                index[e.id] = result.events.size();
                                result.events.push_back(std::move(e));
                            });
    if (rc != SQLITE_DONE) return fail(rc, "cannot be read");
    rc = sqlite::ForEachRow(
        database.db, "SELECT event, position, name, value FROM parameters ORDER BY event, position",
        [&](sqlite3_stmt* row) {
            const int64_t event = sqlite3_column_int64(row, 0);
            const std::string name = sqlite::ColumnText(row, 2);
            const auto it = index.find(event);
            if (it == index.end()) {
                result.warnings.push_back("skipped parameter '" + name + "' of event " +
                                          std::to_string(event) + ", which is not recorded");
                return;
            }
            AnalyticsParameter p{name, int64_t{0}};
            // The value column has no declared type, so SQLite keeps each value as it was stored
            // and the row's own type decides: 3 stays an integer and '3' a text. Real numbers,
            // blobs and nulls are skipped.
            switch (sqlite3_column_type(row, 3)) {
            case SQLITE_INTEGER:
                p.value = static_cast<int64_t>(sqlite3_column_int64(row, 3));
                break;
            case SQLITE_TEXT:
                p.value = sqlite::ColumnText(row, 3);
                break;
            default:
                result.warnings.push_back("skipped parameter '" + name + "' of event " +
                                          std::to_string(event) +
                                          ": its value is neither an integer nor a text");
                return;
            }
            result.events[it->second].event.parameters.push_back(std::move(p));
        });
    if (rc != SQLITE_DONE) return fail(rc, "cannot be read");
    result.ok = true;
    return result;
}

} // namespace engine
