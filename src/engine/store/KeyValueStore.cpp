/*
 * Keeps the values in a map in memory and tracks which keys still have to reach SQLite. Setters go
 * through Set, which updates the map and files the key under dirty_ or lazy_; Commit turns both
 * sets and pendingWipe_ into one batch for StoreDatabase and clears them only once that batch has
 * succeeded. Open decides whether there is a database at all: without an Ok result database_ stays
 * null, and the same code runs on with commits that merely forget the marks. Values loaded from
 * the file enter the map unmarked, so they are not written back.
 */
#include "engine/store/KeyValueStore.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/store/SqliteFile.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

const char* const kMemoryOnly = "the store runs in memory only and nothing will be saved";

// Appends on a new line, so one Open can gather several problems in message; the log gets the text
// even when message is null.
void Report(const std::string& text, std::string* message) {
    Log::Warning(text);
    if (!message) return;
    if (!message->empty()) *message += '\n';
    *message += text;
}

// The index test comes first because std::get<float>(b) throws on another type; it also makes int
// 1 and float 1.0 differ, so such a write changes the type. 0.0f and -0.0f are equal under ==, but
// their bits are 0x00000000 and 0x80000000.
bool SameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    // Bits, not ==: -0 must replace 0 and a NaN must count as written.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::function<void(const KeyValueStore&)>& CommitObserver() {
    static std::function<void(const KeyValueStore&)> observer;
    return observer;
}

// Why the file may be read but not written, or empty. Root writes whatever the mode bits say, so
// access(2) is asked rather than the bits read.
std::string ReadOnlyReason(const fs::path& file) {
    // A file that does not exist yet gives no reason, which lets Open go on and create it.
    if (::access(file.c_str(), F_OK) != 0) return {};
    auto denied = [](const fs::path& p) {
        return ::access(p.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
    };
    if (denied(file)) return "the file is not writable";
    // SQLite creates its -wal and -shm files beside the database, so the folder must be writable
    // too. A bare name such as save.db has no parent path and is checked against the current
    // folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (denied(folder)) return "its folder " + folder.string() + " is not writable";
    return {};
}

} // namespace

void KeyValueStore::SetCommitObserver(std::function<void(const KeyValueStore&)> observer) {
    CommitObserver() = std::move(observer);
}

KeyValueStore::KeyValueStore() = default;
// Defined here, where StoreDatabase is a complete type, because unique_ptr needs that to delete
// it.
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, std::string* message) {
    if (message) message->clear();
    std::unique_ptr<KeyValueStore> store = OpenInMemory();
    if (file.empty()) return store;
    const std::string name = file.string();

    const std::string readOnly = ReadOnlyReason(file);
    std::error_code ec;
    // A failure here is not final: ec is kept and joins the message only if the open below fails
    // as well.
    if (readOnly.empty() && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    StoreDatabase::OpenResult result = StoreDatabase::Open(file, !readOnly.empty());
    if (result.status == StoreDatabase::OpenStatus::Failed && ec) {
        result.problem += "; cannot create its folder: " + ec.message();
    }
    if (result.status == StoreDatabase::OpenStatus::NewerSchema) {
        Report("the store file " + name + " is refused: " + result.problem + "; it is left untouched and " +
                   kMemoryOnly,
               message);
        store->refused_ = true;
        return store;
    }
    if (result.status == StoreDatabase::OpenStatus::Damaged && !readOnly.empty()) {
        Report("the store file " + name + " is damaged: " + result.problem + "; " + readOnly +
                   ", so it stays as it is; " + kMemoryOnly,
               message);
        return store;
    }
    if (result.status == StoreDatabase::OpenStatus::Damaged) {
        const std::string damage = "the store file " + name + " was damaged: " + result.problem;
        fs::path aside;
        std::string error;
        // The damaged file has to be out of the way before the second Open, which would otherwise
        // meet the same bytes. If the rename fails, the file stays and the store goes on without
        // it.
        if (!sqlite::SetAside(file, aside, error)) {
            Report(damage + "; " + error + "; " + kMemoryOnly, message);
            return store;
        }
        Report(damage + "; moved it aside to " + aside.string() + " and started a fresh store", message);
        // A fresh file that counts as damaged again becomes Failed, so it is reported below rather
        // than set aside a second time.
        result = StoreDatabase::Open(file);
        if (result.status == StoreDatabase::OpenStatus::Damaged)
            result.status = StoreDatabase::OpenStatus::Failed;
    }
    for (const std::string& warning : result.warnings)
        Report("the store file " + name + ": " + warning, message);
    // Taken before the status is looked at, so a ReadOnly result, or a Failed one that got as far
    // as reading rows, still hands over its values.
    store->values_ = std::move(result.values);
    if (result.status == StoreDatabase::OpenStatus::ReadOnly) {
        Report("the store file " + name + " is read-only (" + readOnly +
                   "): its progress is played, but progress will not be saved",
               message);
        // database_ and file_ stay unset, so later writes change memory only and Commit drops
        // their marks.
        store->readOnly_ = true;
        return store;
    }
    if (result.status != StoreDatabase::OpenStatus::Ok) {
        Report("cannot use the store file " + name + ": " + result.problem + "; " + kMemoryOnly, message);
        return store;
    }
    store->file_ = file;
    store->database_ = std::move(result.database);
    return store;
}

std::optional<std::string> KeyValueStore::Refusal(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    StoreDatabase::OpenResult result = StoreDatabase::Open(file, true);
    if (result.status != StoreDatabase::OpenStatus::NewerSchema) return std::nullopt;
    return "the store file " + file.string() + " is refused: " + result.problem + "; it is left untouched";
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string KeyValueStore::GetText(const std::string& key, std::string def) const {
    const auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

void KeyValueStore::SetInt(const std::string& key, int value, Write write) {
    Set(key, value, write);
}
void KeyValueStore::SetFloat(const std::string& key, float value, Write write) {
    Set(key, value, write);
}
void KeyValueStore::SetText(const std::string& key, std::string value, Write write) {
    Set(key, std::move(value), write);
}

// Keeps each waiting key in exactly one of the two sets. A key that is new, or holds another value
// or type, is stored first and marked after; an equal value returns early and marks nothing new.
void KeyValueStore::Set(const std::string& key, StoreValue value, Write write) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else if (SameValue(it->second, value)) {
        // The value is unchanged but not yet on disk, so a Now write moves the key from lazy_ to
        // dirty_ and the next FlushFrame commits it.
        if (write == Write::Now && lazy_.erase(key)) dirty_.insert(key);
        return;
    } else {
        it->second = std::move(value);
    }
    if (write == Write::Lazy) {
        // A key already in dirty_ stays there: a lazy write must not delay an earlier urgent one
        // or a deletion.
        if (!dirty_.count(key)) lazy_.insert(key);
    } else {
        lazy_.erase(key);
        dirty_.insert(key);
    }
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

StoreType KeyValueStore::TypeOf(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? StoreType::None : TypeOfValue(it->second);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Marked even when absent from memory: the file may hold it as a row that was skipped.
    values_.erase(key);
    lazy_.erase(key);
    dirty_.insert(key);
}

void KeyValueStore::DeleteAll() {
    // Earlier marks can go because the wipe covers them. Keys set afterwards are marked anew, and
    // the database runs the wipe before those changes, so they survive it.
    values_.clear();
    dirty_.clear();
    lazy_.clear();
    pendingWipe_ = true;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

bool KeyValueStore::Flush(bool fullSync) {
    if (dirty_.empty() && lazy_.empty() && !pendingWipe_ && !fullSync) return true;
    return Commit(fullSync);
}

bool KeyValueStore::FlushFrame(double now) {
    // Kept even when nothing is committed, so that a plain Flush, which gets no time, can stamp
    // lastCommit_ with the latest frame's.
    now_ = now;
    // Lazy writes alone wait: after a commit at 10.0 they are held at 10.5 and go out at 11.0. The
    // 1e-9 absorbs rounding when summed frame times fall just short of a full second.
    if (dirty_.empty() && !pendingWipe_) {
        // A clock that went back counts as due rather than as a longer wait.
        const bool lazyDue = now < lastCommit_ || now - lastCommit_ >= kLazyInterval - 1e-9;
        if (lazy_.empty() || !lazyDue) return true;
    }
    return Commit(false);
}

bool KeyValueStore::Commit(bool fullSync) {
    // With no database the marks are dropped and the commit counts as done; otherwise they would
    // pile up and DirtyCount would keep growing.
    if (!database_) {
        dirty_.clear();
        lazy_.clear();
        pendingWipe_ = false;
        return true;
    }
    std::vector<StoreDatabase::Change> changes;
    changes.reserve(dirty_.size() + lazy_.size());
    // Each change points at the key inside its set and the value inside values_, so none of these
    // containers may change until the database commit returns. A marked key missing from values_
    // becomes a null value, which means delete.
    for (const auto* keys : {&dirty_, &lazy_}) {
        for (const std::string& key : *keys) {
            const auto it = values_.find(key);
            changes.push_back({&key, it == values_.end() ? nullptr : &it->second});
        }
    }
    std::string error;
    if (CommitObserver()) CommitObserver()(*this);
    if (!database_->Commit(pendingWipe_, changes, fullSync, error)) {
        // Once per distinct error: this runs every frame.
        if (error != lastFlushError_) {
            Log::Warning("cannot save the store file " + file_.string() + ": " + error +
                         "; will keep trying");
        }
        // The marks and lastCommit_ are left as they are, so the next flush sends the same batch
        // again, along with newer writes.
        lastFlushError_ = error;
        return false;
    }
    if (!lastFlushError_.empty()) Log::Info("the store file " + file_.string() + " is saved again");
    lastFlushError_.clear();
    dirty_.clear();
    lazy_.clear();
    pendingWipe_ = false;
    lastCommit_ = now_;
    return true;
}

size_t KeyValueStore::DirtyCount() const {
    return dirty_.size() + lazy_.size() + (pendingWipe_ ? 1 : 0);
}

// The marks go before the database does, so nothing is written on the way out. The values stay
// readable, and later commits take the path without a database.
void KeyValueStore::Abandon() {
    dirty_.clear();
    lazy_.clear();
    pendingWipe_ = false;
    database_.reset();
    file_.clear();
}

} // namespace engine
