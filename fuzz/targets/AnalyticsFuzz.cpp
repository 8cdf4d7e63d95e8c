// analytics.db as the game reads it: a file built from the input's rows (any SQLite type in any
// column, ids and parameter links of any value), perhaps with bytes of it damaged or its tables
// changed; then the reader behind `brawlmore-sim analytics` and a start-up that appends to it.
//
// Input: records one after the other, each a byte choosing what it is (modulo 4):
//   0 an event: a byte (below 0x80: the next id; else 8 bytes, the id), its time and its name values
//   1 a parameter: a byte (below 0xf0: that recorded event's id, modulo their number; else 8 bytes,
//     any id), a position byte, its name and its value values
//   2 damage: 2 bytes of offset (big-endian, modulo the file's size) and a byte xored into the file
//   3 a table change, by a byte modulo 3: another table, no parameters table, a column renamed
// A value is a type byte (modulo 5: NULL, 8-byte integer, 8-byte real bit pattern, text, blob), texts
// and blobs a length byte and their bytes.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "SaveRecords.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <set>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/AnalyticsSchema.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/SqliteAnalytics.h"
#include "engine/testing/Harness.h"
#include "game/DataKey.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

struct Value {
    int type = SQLITE_NULL;
    int64_t i = 0;
    double r = 0;
    std::string bytes; // text or blob
};

uint64_t Long(Bytes& in) {
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k)
        v |= static_cast<uint64_t>(in.Byte()) << (8 * k);
    return v;
}

Value ReadValue(Bytes& in) {
    Value v;
    switch (in.Byte() % 5) {
    case 0:
        break;
    case 1:
        v.type = SQLITE_INTEGER;
        v.i = static_cast<int64_t>(Long(in));
        break;
    case 2: {
        v.type = SQLITE_FLOAT;
        const uint64_t bits = Long(in);
        std::memcpy(&v.r, &bits, sizeof v.r);
        break;
    }
    case 3:
        v.type = SQLITE_TEXT;
        v.bytes = in.Text(in.Byte());
        break;
    default:
        v.type = SQLITE_BLOB;
        v.bytes = in.Text(in.Byte());
        break;
    }
    return v;
}

void Bind(sqlite3_stmt* s, int index, const Value& v) {
    switch (v.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(s, index, v.i);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(s, index, v.r);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(s, index, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(s, index, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(s, index);
    }
}

bool Insert(sqlite3* db, const char* sql, const std::vector<std::variant<int64_t, Value>>& args) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
    for (size_t k = 0; k < args.size(); ++k) {
        const int index = static_cast<int>(k) + 1;
        if (const int64_t* i = std::get_if<int64_t>(&args[k]))
            sqlite3_bind_int64(s, index, *i);
        else
            Bind(s, index, std::get<Value>(args[k]));
    }
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

struct Built {
    struct Event {
        int64_t id;
        Value time, name;
    };
    struct Parameter {
        int64_t event;
        Value value;
    };
    std::vector<Event> events;
    std::vector<Parameter> parameters;
    bool damaged = false; // bytes changed or tables not the game's
};

// The rows as the input gives them, in a file of the game's tables; what went in.
Built Build(std::string_view input, const fs::path& file) {
    Built built;
    std::vector<std::pair<size_t, unsigned char>> patches;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Small pages: a few rows span several, so damage meets page structure as often as rows.
    sqlite3_exec(db, "PRAGMA page_size=512", nullptr, nullptr, nullptr);
    sqlite3_exec(db, engine::analytics_schema::kCreateEvents, nullptr, nullptr, nullptr);
    sqlite3_exec(db, engine::analytics_schema::kCreateParameters, nullptr, nullptr, nullptr);
    Bytes in(input);
    while (!in.AtEnd()) {
        switch (in.Byte() % 4) {
        case 0: {
            const unsigned char mode = in.Byte();
            Value id;
            if (mode >= 0x80) {
                id.type = SQLITE_INTEGER;
                id.i = static_cast<int64_t>(Long(in));
            }
            Value time = ReadValue(in);
            Value name = ReadValue(in);
            if (Insert(db, "INSERT INTO events(id, time, name) VALUES(?1, ?2, ?3)", {id, time, name}))
                built.events.push_back({sqlite3_last_insert_rowid(db), time, name});
            break;
        }
        case 1: {
            const unsigned char which = in.Byte();
            int64_t event = which;
            if (which >= 0xf0)
                event = static_cast<int64_t>(Long(in));
            else if (!built.events.empty())
                event = built.events[which % built.events.size()].id;
            const int64_t position = in.Byte();
            Value name = ReadValue(in);
            Value value = ReadValue(in);
            if (Insert(db, "INSERT INTO parameters(event, position, name, value) VALUES(?1, ?2, ?3, ?4)",
                       {event, position, name, value}))
                built.parameters.push_back({event, value});
            break;
        }
        case 2: {
            const size_t offset = (static_cast<size_t>(in.Byte()) << 8) | in.Byte();
            patches.emplace_back(offset, in.Byte());
            break;
        }
        default: {
            static const char* const kChanges[] = {
                "CREATE TABLE other(x)",
                "DROP TABLE parameters",
                "ALTER TABLE parameters RENAME COLUMN value TO v",
            };
            if (sqlite3_exec(db, kChanges[in.Byte() % 3], nullptr, nullptr, nullptr) == SQLITE_OK)
                built.damaged = true;
            break;
        }
        }
    }
    sqlite3_close(db);

    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && size > 0 && !patches.empty()) {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        for (const auto& [offset, mask] : patches) {
            if (mask == 0) continue;
            const auto at = static_cast<std::streamoff>(offset % size);
            f.seekg(at);
            char c = 0;
            f.get(c);
            f.seekp(at);
            f.put(static_cast<char>(c ^ static_cast<char>(mask)));
            built.damaged = true;
        }
    }
    return built;
}

bool Shown(const std::vector<engine::RecordedAnalyticsEvent>& events) {
    for (const auto& e : events) {
        (void)engine::AnalyticsEventJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        (void)engine::AnalyticsEventText(e.event);
    }
    return true;
}

// What the reader gave for the rows that went in: every event, its text columns as written, and each
// parameter either on its event or reported as skipped.
std::string CheckRead(const Built& built, const engine::AnalyticsLog::ReadResult& read) {
    if (read.events.size() != built.events.size())
        return std::to_string(built.events.size()) + " events went in and " +
               std::to_string(read.events.size()) + " were read";
    std::vector<Built::Event> events = built.events;
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    std::set<int64_t> ids;
    for (size_t k = 0; k < events.size(); ++k) {
        const auto& want = events[k];
        const auto& got = read.events[k];
        ids.insert(want.id);
        if (got.id != want.id)
            return "event " + std::to_string(want.id) + " was read as " + std::to_string(got.id);
        const bool textual = want.name.type == SQLITE_TEXT || want.name.type == SQLITE_BLOB;
        if (textual && got.event.name != want.name.bytes)
            return "the name of event " + std::to_string(want.id) + " was read otherwise";
        const bool timeTextual = want.time.type == SQLITE_TEXT || want.time.type == SQLITE_BLOB;
        if (timeTextual && got.time != want.time.bytes)
            return "the time of event " + std::to_string(want.id) + " was read otherwise";
    }
    size_t attached = 0;
    for (const auto& p : built.parameters)
        if (ids.count(p.event) && (p.value.type == SQLITE_INTEGER || p.value.type == SQLITE_TEXT)) ++attached;
    size_t readAttached = 0;
    for (const auto& e : read.events)
        readAttached += e.event.parameters.size();
    if (readAttached != attached || read.warnings.size() != built.parameters.size() - attached)
        return std::to_string(built.parameters.size()) + " parameters went in, " + std::to_string(attached) +
               " readable; " + std::to_string(readAttached) + " were read and " +
               std::to_string(read.warnings.size()) + " reported skipped";
    return {};
}

bool WarnedAbout(const fs::path& file) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find(file.string()) != std::string::npos)
            return true;
    return false;
}

bool SetAsideIn(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().starts_with(std::string(engine::SqliteAnalytics::kFileName) +
                                                         ".damaged-"))
            return true;
    return false;
}

// A start-up on the file, an event logged and committed, a quit: a sound file keeps its events and
// gains the new one; a damaged one is set aside with a warning naming it and a fresh file takes the
// event; the save is kept either way.
std::string CheckGame(const fs::path& dir, const fs::path& file,
                      const engine::AnalyticsLog::ReadResult& before) {
    const engine::EngineConfig cfg = GameOn(dir / "save.db");
    std::string problem;
    {
        engine::Harness h(cfg);
        h.SetWallMode(engine::Harness::WallMode::Manual);
        h.Launch();
        GameScenes::WaitUntilPlayable(h);
        engine::Services::Current().Analytics().LogEvent("fuzz_probe", {{"n", int64_t{7}}});
        h.StepFrames(2);
        h.Quit();
        if (h.Store().GetInt(DataKey::isStart, 0) != 1) problem = "the first start's save was not kept";
    }
    engine::Engine::ClearSceneRegistry();
    if (!problem.empty()) return problem;

    const bool setAside = SetAsideIn(dir);
    if (setAside && !WarnedAbout(file)) return "the analytics file was set aside without a warning naming it";
    if (before.ok && setAside) return "a file the reader accepted was set aside as damaged";
    const engine::AnalyticsLog::ReadResult after = engine::AnalyticsLog::Read(file);
    if (!after.ok) return "after a start-up the analytics file does not read: " + after.problem;
    if (after.events.empty() || after.events.back().event.name != "fuzz_probe" ||
        after.events.back().event.parameters != std::vector<engine::AnalyticsParameter>{{"n", int64_t{7}}})
        return "the event logged at start-up is not the last in the analytics file";
    if (before.ok && !setAside) {
        if (after.events.size() != before.events.size() + 1) return "the start-up lost recorded events";
        for (size_t k = 0; k < before.events.size(); ++k)
            if (after.events[k].id != before.events[k].id || after.events[k].time != before.events[k].time ||
                after.events[k].event != before.events[k].event)
                return "the start-up changed recorded event " + std::to_string(before.events[k].id);
    }
    return {};
}

} // namespace

std::string AnalyticsRows(std::string_view input) {
    const fs::path dir = EmptyScratch("analytics");
    const fs::path file = dir / engine::SqliteAnalytics::kFileName;
    const Built built = Build(input, file);

    std::string problem;
    const engine::AnalyticsLog::ReadResult read = engine::AnalyticsLog::Read(file);
    const std::string prefix = "the analytics file " + file.string() + " ";
    if (!read.ok && !read.problem.starts_with(prefix))
        problem = "the reader's message does not name the file: " + read.problem;
    else if (!read.ok && !built.damaged)
        problem = "the reader refused a sound file: " + read.problem;
    else if (read.ok && !built.damaged)
        problem = CheckRead(built, read);
    if (problem.empty() && read.ok) Shown(read.events);
    if (problem.empty()) {
        ForgetConfiguration();
        problem = CheckGame(dir, file, read);
    }
    ForgetConfiguration();
    ForgetLog();
    return problem;
}

} // namespace fuzz
