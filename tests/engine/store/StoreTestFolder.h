#pragma once
// A fresh folder under the system temp folder for one test, removed afterwards, and small
// file helpers for looking at what the store left on disk.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "support/TempFolder.h"

namespace storetest {

namespace fs = std::filesystem;

using StoreTestFolder = testsupport::TempFolder;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own; returns the error text, empty on success.
inline std::string RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
    } else {
        char* text = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &text) != SQLITE_OK)
            error = text ? text : "error";
        sqlite3_free(text);
    }
    sqlite3_close(db);
    return error;
}

// The rows of `PRAGMA integrity_check`, or the error that stopped it.
inline std::vector<std::string> IntegrityReport(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
            return 0;
        },
        &rows, nullptr);
    if (rows.empty()) rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return rows;
}

} // namespace storetest
