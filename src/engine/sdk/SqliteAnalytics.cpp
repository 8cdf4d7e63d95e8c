/*
 * Buffers analytics events in memory and writes them to SQLite in batches. LogEvent only appends
 * to `pending_`; Commit writes that list inside one transaction, going through Write and Step with
 * statements prepared once by Open. Open checks the file before changing it and sorts the result
 * into usable, damaged or failed, and the constructor acts on that. When no database could be
 * opened `db_` stays null, and logging still works but its events are dropped at the next Commit.
 */
#include "engine/sdk/SqliteAnalytics.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/AnalyticsSchema.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// How long a statement waits on another connection's lock before it fails with SQLITE_BUSY. The
// wait blocks the calling thread.
constexpr int kBusyTimeoutMs = 2000;

// Appends instead of overwriting, since one construction can report twice: the damaged file set
// aside, then a fresh one that cannot be opened either. The two then stand on separate lines.
void Report(const std::string& text, std::string* message) {
    Log::Warning(text);
    if (!message) return;
    if (!message->empty()) *message += '\n';
    *message += text;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so `text` must stay alive and
// unchanged until Step has run and cleared the bindings.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

} // namespace

SqliteAnalytics::SqliteAnalytics(MainThreadQueue& queue, fs::path file, std::string* message)
    : poster_(queue), file_(std::move(file)) {
    if (message) message->clear();
    const std::string name = file_.string();
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, opening the file in it
    // fails and that is what gets reported.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    std::string problem;
    OpenStatus status = Open(problem);
    if (status == OpenStatus::Damaged) {
        const std::string damage = "the analytics file " + name + " was damaged: " + problem;
        fs::path aside;
        std::string error;
        if (!sqlite::SetAside(file_, aside, error)) {
            Report(damage + "; " + error + "; analytics events are not saved this session", message);
            return;
        }
        Report(damage + "; moved it aside to " + aside.string() + " and started a fresh one", message);
        // One retry only. If the second attempt also ends as Damaged, it is reported below like
        // any other failure and nothing more is moved.
        status = Open(problem);
    }
    if (status != OpenStatus::Ok)
        Report("cannot use the analytics file " + name + ": " + problem +
                   "; analytics events are not saved this session",
               message);
}

SqliteAnalytics::~SqliteAnalytics() {
    // Must come before Close, which finalizes the statements and the connection Commit needs.
    Commit();
    Close();
}

// Statements go first, because sqlite3_close refuses with SQLITE_BUSY while one is still alive.
// Finalizing null does nothing, so this also works after a partial Prepare and when called twice.
void SqliteAnalytics::Close() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, insertEvent_, clearParameters_, insertParameter_})
        sqlite3_finalize(s);
    begin_ = commit_ = rollback_ = insertEvent_ = clearParameters_ = insertParameter_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SqliteAnalytics::OpenStatus SqliteAnalytics::Open(std::string& problem) {
    Close();
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(
        file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Stored even when opening failed: SQLite usually hands out a handle then too, and Close has
    // to release it.
    db_ = raw;
    // The message is built before Close because its text belongs to the connection. `raw` is null
    // only when SQLite could not allocate a handle, hence the fallback to the text for the bare
    // code.
    auto fail = [&](int rc, const std::string& what) {
        problem = what + " (" + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")";
        Close();
        return sqlite::IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    };
    auto damaged = [&](std::string what) {
        problem = std::move(what);
        Close();
        return OpenStatus::Damaged;
    };
    if (openRc != SQLITE_OK) return fail(openRc, "cannot open it");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing would otherwise checkpoint a WAL into a file we may be about to set aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> report;
    std::string unchecked;
    // SQLITE_DONE means the check ran to its end, not that it passed; a sound file gives exactly
    // one row, "ok".
    int rc = sqlite::CheckIntegrity(raw, report, unchecked);
    if (rc != SQLITE_DONE) return fail(rc, unchecked);
    if (report != std::vector<std::string>{"ok"})
        return damaged("it failed the integrity check: " + sqlite::Join(report, "; "));
    std::string other;
    const analytics_schema::Shape shape = analytics_schema::CheckShape(raw, other, rc);
    if (shape == analytics_schema::Shape::Unreadable) return fail(rc, "cannot read its schema");
    if (shape == analytics_schema::Shape::Other) return damaged(other);

    // From here on we write to the file.
    if ((rc = sqlite::Exec(raw, "PRAGMA journal_mode=WAL")) != SQLITE_OK)
        return fail(rc, "cannot switch it to WAL");
    if ((rc = sqlite::Exec(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return fail(rc, "cannot set synchronous");
    if (shape == analytics_schema::Shape::Empty) {
        if ((rc = sqlite::Exec(raw, analytics_schema::kCreateEvents)) != SQLITE_OK ||
            (rc = sqlite::Exec(raw, analytics_schema::kCreateParameters)) != SQLITE_OK)
            return fail(rc, "cannot create its tables");
    }
    // The file is now accepted, so closing may again checkpoint the WAL into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string error;
    // Needs the tables in place, since SQLite resolves table and column names when it compiles a
    // statement.
    if (!Prepare(error)) {
        problem = "cannot prepare statements (" + error + ")";
        Close();
        return OpenStatus::Failed;
    }
    return OpenStatus::Ok;
}

bool SqliteAnalytics::Prepare(std::string& error) {
    return sqlite::PrepareAll(
        db_,
        {
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
            {&insertEvent_, "INSERT INTO events(time, name) VALUES(?1, ?2)"},
            {&clearParameters_, "DELETE FROM parameters WHERE event = ?1"},
            {&insertParameter_,
             "INSERT INTO parameters(event, position, name, value) VALUES(?1, ?2, ?3, ?4)"},
        },
        error);
}

void SqliteAnalytics::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    poster_.Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void SqliteAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (!collecting_) return;
    RecordedAnalyticsEvent e;
    // Stamped when logged, so an event that waits through failed commits keeps its own time.
    e.time = Now().ToIsoString();
    e.event.name = std::string(name);
    e.event.parameters = std::move(parameters);
    pending_.push_back(std::move(e));
}

// Runs a statement once and leaves it ready for its next use. The error is read before the reset,
// and clearing the bindings drops the pointers BindText left behind.
bool SqliteAnalytics::Step(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// Expects Commit's transaction to be open. On false some rows may already be inserted, and the
// caller has to roll them back.
bool SqliteAnalytics::Write(std::string& error) {
    for (const RecordedAnalyticsEvent& e : pending_) {
        BindText(insertEvent_, 1, e.time);
        BindText(insertEvent_, 2, e.event.name);
        if (!Step(insertEvent_, error)) return false;
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        // The id is new, so parameters already under it belong to no event (a hand-edited file): they
        // would block this event's or be read as its own.
        sqlite3_bind_int64(clearParameters_, 1, id);
        if (!Step(clearParameters_, error)) return false;
        int position = 0;
        for (const AnalyticsParameter& p : e.event.parameters) {
            sqlite3_bind_int64(insertParameter_, 1, id);
            // Positions restart at 0 for each event, so three parameters are stored as 0, 1 and 2
            // in the order they were logged.
            sqlite3_bind_int(insertParameter_, 2, position++);
            BindText(insertParameter_, 3, p.name);
            if (const int64_t* i = std::get_if<int64_t>(&p.value)) {
                sqlite3_bind_int64(insertParameter_, 4, *i);
            } else {
                BindText(insertParameter_, 4, std::get<std::string>(p.value));
            }
            if (!Step(insertParameter_, error)) return false;
        }
    }
    return true;
}

void SqliteAnalytics::Commit() {
    if (pending_.empty()) return;
    // Without a database the events are discarded, otherwise the list would grow for the whole
    // session.
    if (!db_) {
        pending_.clear();
        return;
    }
    std::string error;
    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up here before any
    // row is inserted.
    bool ok = Step(begin_, error) && Write(error) && Step(commit_, error);
    // Autocommit is off only while a transaction is open. It is still on if BEGIN failed or SQLite
    // already rolled back by itself, and a ROLLBACK would then be an error. Its own error goes to
    // a separate string so the original one is what gets logged.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Step(rollback_, ignored);
    }
    if (!ok) {
        // Once per distinct error: this runs every frame.
        if (error != lastError_)
            Log::Warning("cannot save to the analytics file " + file_.string() + ": " + error +
                         "; will keep trying");
        // `pending_` is kept, so the next Commit tries the same events again together with newer
        // ones; the rollback keeps them from being stored twice.
        lastError_ = error;
        return;
    }
    if (!lastError_.empty()) Log::Info("the analytics file " + file_.string() + " is saved again");
    lastError_.clear();
    pending_.clear();
    ++commits_;
}

} // namespace engine
