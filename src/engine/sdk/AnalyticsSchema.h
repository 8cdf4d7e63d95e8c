#pragma once
// The tables of analytics.db, shared by the writer (SqliteAnalytics) and the reader (AnalyticsLog).
#include <string>

struct sqlite3;

namespace engine::analytics_schema {

inline constexpr const char* kCreateEvents =
    "CREATE TABLE events(id INTEGER PRIMARY KEY, time TEXT NOT NULL, name TEXT NOT NULL)";
inline constexpr const char* kCreateParameters =
    "CREATE TABLE parameters(event INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, value, "
    "PRIMARY KEY(event, position)) WITHOUT ROWID";

enum class Shape { Empty, Ours, Other, Unreadable };
// Empty: no tables yet. Other: `problem` says what the file holds instead. Unreadable: `rc` says why.
Shape CheckShape(sqlite3* db, std::string& problem, int& rc);

} // namespace engine::analytics_schema
