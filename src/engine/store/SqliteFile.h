#pragma once
// Helpers shared by the SQLite files the engine keeps (the save, the analytics log): reading rows,
// telling damage from other failures, checking a file before anything writes to it, and setting a
// damaged file aside with its journal files.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// Only these mean the bytes themselves are bad; anything else (locked, read-only, disk full, a folder
// in the way) leaves a possibly good file alone.
bool IsDamage(int rc);

std::string ColumnText(sqlite3_stmt* statement, int column);

// Runs one statement to the end; returns SQLITE_DONE or the failing code.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow);

int Exec(sqlite3* db, const char* sql);

// Prepares each statement for the life of the connection; false with SQLite's message at the first
// that fails.
bool PrepareAll(sqlite3* db, std::initializer_list<std::pair<sqlite3_stmt**, const char*>> statements,
                std::string& error);

std::string Join(const std::vector<std::string>& parts, const char* separator);

// Runs PRAGMA integrity_check. Returns SQLITE_DONE when it ran, with its first lines in `report`
// ({"ok"} for a sound file); otherwise the failing code, with what it means in `problem` ("it is not
// an SQLite database", "it is corrupt", "cannot check it").
int CheckIntegrity(sqlite3* db, std::vector<std::string>& report, std::string& problem);

// Renames the file and its -wal, -shm and -journal companions to `<file>.damaged-<local time>[-n]`,
// never over an earlier one, so a set-aside file still opens with its journal and a fresh file never
// meets an old WAL. Works for any file (the companions are moved only when present).
bool SetAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);

} // namespace engine::sqlite
