#pragma once
// Analytics events appended to an SQLite file of their own (analytics.db beside the save): WAL, and
// what was logged during a frame committed in one transaction at its end (Commit), as the store does.
// Values are bound, never spliced into SQL. A file that is not a database, fails its integrity check
// or holds other tables is set aside (kept, never deleted) with a message naming both paths, and a
// fresh one is started; a file that cannot be used at all leaves analytics unsaved for the session.
// The dependency check always finds the service available. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/MainThreadPoster.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.db";

    // `message` receives what went wrong on opening, if anything; the same goes to the log.
    SqliteAnalytics(MainThreadQueue& queue, std::filesystem::path file, std::string* message = nullptr);
    // Commits what is still pending.
    ~SqliteAnalytics() override;
    SqliteAnalytics(const SqliteAnalytics&) = delete;
    SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

    void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    bool CollectionEnabled() const override { return collecting_; }
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void Commit() override;

    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Events logged and not committed yet.
    size_t Pending() const { return pending_.size(); }
    // Transactions committed so far.
    int64_t Commits() const { return commits_; }

private:
    enum class OpenStatus { Ok, Damaged, Failed };
    OpenStatus Open(std::string& problem);
    bool Prepare(std::string& error);
    bool Write(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    void Close();

    MainThreadPoster poster_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* clearParameters_ = nullptr;
    sqlite3_stmt* insertParameter_ = nullptr;
    std::vector<RecordedAnalyticsEvent> pending_;
    bool collecting_ = true;
    int64_t commits_ = 0;
    std::string lastError_; // logged once until a commit succeeds again
};

} // namespace engine
