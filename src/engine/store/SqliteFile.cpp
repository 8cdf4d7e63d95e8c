/*
 * Runs SQL on a connection the caller owns, checks a database for damage and renames a bad file
 * out of the way. A caller checks a newly opened connection, asks IsDamage about a failing code,
 * and calls SetAside once the connection is closed. SQLite's result codes are passed back
 * unchanged, so busy and corrupt stay distinguishable. No state is kept between calls.
 */
#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

namespace engine::sqlite {

namespace {

namespace fs = std::filesystem;

// integrity_check can return many rows; the first few are enough for a message.
constexpr size_t kReportLines = 3;

// Local time, so that a player looking at the folder recognises when it happened.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 15 characters and a terminator, and names built from it sort by time.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// SQLite finds these files by the database's name plus the suffix, so they have to be renamed
// along with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// A name also counts as taken when only a companion uses it. symlink_status does not follow links,
// so a dangling link counts too.
bool AnyExists(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) return true;
    for (const char* companion : kCompanions) {
        if (fs::exists(fs::symlink_status(WithSuffix(file, companion), ec))) return true;
    }
    return false;
}

} // namespace

bool IsDamage(int rc) {
    // Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size, because fetching may convert the value and change its
    // length. Using the size keeps zero bytes inside the text; NULL reads as empty.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// onRow must copy what it needs, since the next step invalidates the column pointers.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(statement);
    sqlite3_finalize(statement);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Statements prepared before a failure stay in their targets, and the caller finalizes them.
bool PrepareAll(sqlite3* db, std::initializer_list<std::pair<sqlite3_stmt**, const char*>> statements,
                std::string& error) {
    for (const auto& [target, sql] : statements) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

int CheckIntegrity(sqlite3* db, std::vector<std::string>& report, std::string& problem) {
    report.clear();
    // SQLITE_DONE means only that the check ran; damage it found is in report. Rows past the limit
    // are still stepped through.
    const int rc = ForEachRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        if (report.size() < kReportLines) report.push_back(ColumnText(row, 0));
    });
    if (rc != SQLITE_DONE) {
        const int primary = rc & 0xff;
        // Opening a connection does not read the file, so a file of another kind is usually
        // noticed only here.
        problem = primary == SQLITE_NOTADB    ? "it is not an SQLite database"
                  : primary == SQLITE_CORRUPT ? "it is corrupt"
                                              : "cannot check it";
    }
    return rc;
}

bool SetAside(const fs::path& file, fs::path& aside, std::string& error) {
    const std::string base = file.string() + ".damaged-" + Stamp();
    aside = base;
    // A second file set aside within the same second gets the ending -2, the next one -3.
    for (int n = 2; AnyExists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    // The main file goes first: if this fails, nothing has moved. A later failure returns false
    // with the main file already at aside.
    fs::rename(file, aside, ec);
    if (ec) {
        error = "cannot rename it to " + aside.string() + ": " + ec.message();
        return false;
    }
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        const fs::path to = WithSuffix(aside, companion);
        fs::rename(from, to, ec);
        if (ec) {
            error = "moved the file to " + aside.string() + " but cannot rename " + from.string() + " to " +
                    to.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace engine::sqlite
