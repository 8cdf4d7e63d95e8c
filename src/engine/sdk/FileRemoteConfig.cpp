/*
 * Turns a JSON file into numeric configuration values and reports the outcome to everyone who
 * asked for it. FetchAsync either answers from a recent enough success or starts a single worker
 * thread; the worker reads and parses the file, then posts the result, and Finish settles it on
 * the main thread. Requests made during a read share its result. The worker touches only its own
 * copy of the path, reader_ under mutex_, and poster_, so the waiting list and the in-flight flag
 * need no lock.
 */
#include "engine/sdk/FileRemoteConfig.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Takes a flat object of numbers apart event by event, so that a number too large for a double still
// names its member (a DOM parse only says where the text broke).
class FlatNumbers final : public nlohmann::json_sax<json> {
public:
    RemoteConfigService::Values values;
    std::vector<std::string> bad; // "\"key\" is a string"
    std::string broken;           // where and why the JSON breaks
    bool notAnObject = false;

    bool null() override { return Other("null"); }
    bool boolean(bool b) override { return Other(b ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Number(v); }
    bool string(string_t&) override { return Other("a string"); }
    bool binary(binary_t&) override { return Other("binary data"); }
    bool start_object(std::size_t) override { return Open("an object"); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open("an array"); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Only keys of the outermost object are kept. In {"a": {"b": 1}} the key "b" arrives at
        // depth 2 and is ignored, so the problem is reported once, under "a".
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // 406: a number that overflows a double.
        if (e.id == 406 && depth_ == 1) {
            bad.push_back(Quoted(key_) + " is a number too large");
            // Returning false ends the parse, so members after the oversized number are not
            // examined, while those already found bad stay in the list.
            return false;
        }
        std::string_view what = e.what();
        // The library's messages begin with a bracketed exception name and number; the text after
        // the first "] " is the readable part.
        if (size_t close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
        broken = "malformed JSON at byte " + std::to_string(position) + ": " + std::string(what);
        return false;
    }

private:
    static std::string Quoted(const std::string& key) {
        // Dumping the key as JSON adds the quotes and escapes control characters, and the replace
        // handler keeps dump from throwing on invalid UTF-8.
        return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
    }
    bool Number(double v) {
        if (depth_ == 0) return TopLevel();
        if (depth_ == 1) {
            if (std::isfinite(v)) {
                // A repeated key overwrites the earlier number, so the last one counts.
                values[key_] = v;
            } else {
                bad.push_back(Quoted(key_) + " is not finite");
            }
        }
        return true;
    }
    bool Other(const char* what) {
        if (depth_ == 0) return TopLevel();
        if (depth_ == 1) bad.push_back(Quoted(key_) + " is " + what);
        return true;
    }
    bool Open(const char* what) {
        if (depth_ == 0 && std::string_view(what) != "an object") return TopLevel();
        // A nested container is noted once and then entered. Its contents sit at depth 2 or more,
        // where Number and Other ignore them, so {"a": [1, "x"]} yields the single problem that
        // "a" is an array.
        if (depth_ == 1) bad.push_back(Quoted(key_) + " is " + what);
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool TopLevel() {
        // The false result stops the parse at the first value, which also makes sax_parse return
        // false; Parse therefore has to test this flag before it looks at completeness.
        notAnObject = true;
        return false;
    }

    int depth_ = 0;
    std::string key_;
};

std::string JoinProblems(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

} // namespace

FileRemoteConfig::Parsed FileRemoteConfig::Parse(std::string_view text, const std::string& fileName) {
    Parsed parsed;
    FlatNumbers reader;
    const bool complete = json::sax_parse(text.begin(), text.end(), &reader);
    if (reader.notAnObject) {
        parsed.kind = Parsed::Kind::Malformed;
        // One bad member rejects the whole file, so a caller never receives half a configuration.
        // An empty object is valid and gives an empty set of values, whereas empty text is a parse
        // error.
        parsed.problem = fileName + ": the top level is not an object of numbers";
    } else if (!reader.bad.empty() || !complete) {
        parsed.kind = Parsed::Kind::Malformed;
        std::vector<std::string> faults;
        for (const std::string& b : reader.bad)
            faults.push_back("member " + b + ", not a finite number");
        if (!reader.broken.empty()) faults.push_back(reader.broken);
        if (faults.empty()) faults.push_back("the JSON ends early");
        parsed.problem = fileName + ": " + JoinProblems(faults);
    } else {
        parsed.kind = Parsed::Kind::Values;
        parsed.values = std::move(reader.values);
    }
    return parsed;
}

FileRemoteConfig::Parsed FileRemoteConfig::Read(const std::filesystem::path& file) {
    Parsed parsed;
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined returns false and so
    // counts as Missing, the kind a new Parsed starts with.
    if (file.empty() || !std::filesystem::exists(file, ec)) return parsed;
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that exists but does not open leaves the stream failed without end of file, and is
    // told apart here from one that is merely empty.
    if (!in && !in.eof()) {
        parsed.kind = Parsed::Kind::Malformed;
        parsed.problem = file.string() + ": cannot be read";
        return parsed;
    }
    return Parse(text, file.string());
}

FileRemoteConfig::FileRemoteConfig(MainThreadQueue& queue, std::filesystem::path file)
    : poster_(queue), file_(std::move(file)) {}

FileRemoteConfig::~FileRemoteConfig() {
    WaitForRead();
}

void FileRemoteConfig::WaitForRead() {
    // A thread that was never started or is already joined is not joinable, so this may be called
    // at any time and more than once.
    if (worker_.joinable()) worker_.join();
}

std::thread::id FileRemoteConfig::LastReaderThread() const {
    std::lock_guard lock(mutex_);
    return reader_;
}

void FileRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    const FetchInfo info = LastFetchInfo();
    // An age of zero or less forces a read. After a success 30 seconds ago, an age of 60 is
    // answered without touching the file and an age of 20 reads it again. The cached answer still
    // goes through the queue, so callers meet the same asynchronous order either way.
    if (!inFlight_ && cacheAgeSeconds > 0 && info.status == LastFetchStatus::Success && info.fetchTime &&
        DateTime::SecondsBetween(*info.fetchTime, Now()) < cacheAgeSeconds) {
        poster_.Post([done = std::move(done)] {
            if (done) done(FetchOutcome::Completed);
        });
        return;
    }
    waiting_.push_back(std::move(done));
    if (inFlight_) return; // the read under way answers this request too
    inFlight_ = true;
    MarkPending();
    // inFlight_ is cleared only by Finish, so the previous worker has already posted its result
    // and this join waits at most for that thread to exit.
    WaitForRead();
    worker_ = std::jthread([this, file = file_] {
        {
            std::lock_guard lock(mutex_);
            reader_ = std::this_thread::get_id();
        }
        Parsed parsed = Read(file);
        poster_.Post([this, parsed = std::move(parsed)]() mutable { Finish(std::move(parsed)); });
    });
}

void FileRemoteConfig::Finish(Parsed parsed) {
    // The flag is cleared and the list emptied before the callbacks are handed on, so a callback
    // that fetches again starts a new read instead of joining the round that is ending.
    inFlight_ = false;
    std::vector<std::function<void(FetchOutcome)>> waiting;
    waiting.swap(waiting_);
    FetchInfo info;
    switch (parsed.kind) {
    case Parsed::Kind::Missing:
        if (!file_.empty())
            Log::Info("no remote configuration file " + file_.string() + "; the defaults stay");
        // A missing file is a success with an empty set of values and gets a fetch time as well,
        // so the cache age applies to it too.
        [[fallthrough]];
    case Parsed::Kind::Values:
        info.status = LastFetchStatus::Success;
        info.fetchTime = Now();
        FinishFetch(FetchOutcome::Completed, info, std::move(parsed.values), std::move(waiting));
        return;
    case Parsed::Kind::Malformed:
        Log::Warning(parsed.problem + "; the remote configuration keeps its values");
        info.status = LastFetchStatus::Failure;
        info.failure = FetchFailureReason::Error;
        // nullopt says that there are no new values at all, unlike the empty set passed for a
        // missing file. The status is not Success, so the freshness test in FetchAsync does not
        // accept this fetch as a cached answer.
        FinishFetch(FetchOutcome::Faulted, info, std::nullopt, std::move(waiting));
        return;
    }
}

} // namespace engine
