/*
 * Decides whether an open database is an analytics file by comparing its table names, then each
 * table's column names, with a fixed list. Column types and keys are not compared. The caller gets
 * a verdict, plus a problem text for Other or the SQLite code for Unreadable.
 */
#include "engine/sdk/AnalyticsSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "engine/store/SqliteFile.h"

namespace engine::analytics_schema {

namespace {

struct Table {
    const char* name;
    std::vector<std::string> columns;
};

// Tables stand in alphabetical order because CheckShape compares them with a sorted list. Columns
// stand in the order of the CREATE statements, so a change there must be made here too.
const Table kTables[] = {
    {"events", {"id", "time", "name"}},
    {"parameters", {"event", "position", "name", "value"}},
};

} // namespace

Shape CheckShape(sqlite3* db, std::string& problem, int& rc) {
    std::vector<std::string> tables;
    rc = sqlite::ForEachRow(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
        [&](sqlite3_stmt* row) { tables.push_back(sqlite::ColumnText(row, 0)); });
    if (rc != SQLITE_DONE) return Shape::Unreadable;
    if (tables.empty()) return Shape::Empty;
    std::vector<std::string> expected;
    for (const Table& t : kTables)
        expected.push_back(t.name);
    // A sorted copy makes the order of creation irrelevant, while the message still lists the
    // tables as found.
    std::vector<std::string> sorted = tables;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != expected) {
        problem = "it is a database of something else: tables " + sqlite::Join(tables, ", ") +
                  " instead of events, parameters";
        return Shape::Other;
    }
    for (const Table& t : kTables) {
        std::vector<std::string> columns;
        const std::string sql = std::string("PRAGMA table_info(") + t.name + ")";
        rc = sqlite::ForEachRow(db, sql.c_str(),
                                [&](sqlite3_stmt* row) { columns.push_back(sqlite::ColumnText(row, 1)); });
        if (rc != SQLITE_DONE) return Shape::Unreadable;
        if (columns != t.columns) {
            problem = std::string("its ") + t.name + " table has the columns (" +
                      sqlite::Join(columns, ", ") + ") instead of (" + sqlite::Join(t.columns, ", ") + ")";
            return Shape::Other;
        }
    }
    rc = SQLITE_DONE;
    return Shape::Ours;
}

} // namespace engine::analytics_schema
