#pragma once
// Remote configuration read from a JSON file (remote-config.json in the data folder): one object whose
// members are numbers, {"remote_interstitial": 90, "remote_inter_level": 3}. Each fetch reads the file
// on a worker thread and finishes on the main thread through the main-thread queue:
//   no file            completed, success, no values: activating it leaves the defaults in force;
//   a readable file    completed, success, its values;
//   a malformed file   faulted, failure: nothing changes, and a warning names the file and each member
//                      that is not a finite number (or where the JSON breaks).
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sdk/MainThreadPoster.h"
#include "engine/sdk/RemoteConfigService.h"

namespace engine {

class FileRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* kFileName = "remote-config.json";

    struct Parsed {
        enum class Kind { Missing, Values, Malformed };
        Kind kind = Kind::Missing;
        Values values;
        std::string problem; // with Malformed: the file and what is wrong, member by member
    };
    static Parsed Parse(std::string_view text, const std::string& fileName);
    static Parsed Read(const std::filesystem::path& file);

    // An empty path reads no file: every fetch finds none.
    FileRemoteConfig(MainThreadQueue& queue, std::filesystem::path file);
    // Waits for a read in progress; its result is dropped.
    ~FileRemoteConfig() override;
    FileRemoteConfig(const FileRemoteConfig&) = delete;
    FileRemoteConfig& operator=(const FileRemoteConfig&) = delete;

    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;

    // Blocks until the worker has read the file; the result still waits for the main-thread queue.
    void WaitForRead();
    bool FetchInFlight() const { return inFlight_; }
    // The thread that read the file last (never the main thread).
    std::thread::id LastReaderThread() const;
    const std::filesystem::path& File() const { return file_; }

private:
    void Finish(Parsed parsed);

    MainThreadPoster poster_;
    std::filesystem::path file_;
    std::vector<std::function<void(FetchOutcome)>> waiting_;
    bool inFlight_ = false;
    mutable std::mutex mutex_;
    std::thread::id reader_;
    std::jthread worker_; // last: joined before anything it uses goes away
};

} // namespace engine
