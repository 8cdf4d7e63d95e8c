#pragma once
// Named PCM clips for the audio backends, filled by whoever makes them: at start-up, on a worker
// thread, so that making them never holds up a frame. A name can be announced before its samples
// exist; a backend asked for a clip that is announced but not ready yet skips it (effects) or waits
// for it (music) without blocking. Thread-safe: one worker fills while the main thread reads.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Signed 16-bit samples, interleaved when there is more than one channel.
struct PcmClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

class ClipBank {
public:
    using Maker = std::function<PcmClip()>;
    struct Job {
        std::string name;
        Maker make;
    };

    ClipBank() = default;
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    // The process-wide bank the window's backend reads.
    static ClipBank& Global();

    void Put(const std::string& name, PcmClip clip);
    // Null while the clip is unknown or not made yet.
    std::shared_ptr<const PcmClip> Get(std::string_view name) const;
    // Announced or made.
    bool Knows(std::string_view name) const;
    bool Ready(std::string_view name) const { return Get(name) != nullptr; }
    std::vector<std::string> Names() const;

    // Announces every job's name at once and makes them in order on a worker thread. A second call
    // waits for the first batch to end before its worker starts.
    void MakeInBackground(std::vector<Job> jobs);
    // Blocks until the worker has made everything (tools, benchmarks, tests).
    void WaitUntilMade();
    // Forgets every clip (tests).
    void Clear();

private:
    void StopWorker();

    mutable std::mutex mutex_;
    std::condition_variable made_;
    std::map<std::string, std::shared_ptr<const PcmClip>, std::less<>> clips_;
    int pendingJobs_ = 0;
    std::jthread worker_;
};

} // namespace engine
