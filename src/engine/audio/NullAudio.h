#pragma once
// The headless backend: plays nothing and records every play, stop and volume change with the game
// time, for tests and the harness trace. Every clip is known unless a list of known clips is given.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

struct AudioRecord {
    enum class Kind { MusicPlay, MusicStop, MusicVolume, Effect, EffectsStop };
    Kind kind;
    std::string clip; // the music clip for music records
    double time;      // game time, 0 outside a running engine
    float volume;     // of the source at that moment
    bool operator==(const AudioRecord&) const = default;
};

class NullAudio : public AudioSystem {
public:
    const std::vector<AudioRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Clips the effect source played, in order.
    std::vector<std::string> EffectsPlayed() const;

    // Limits the known clips (unknown ones are then skipped like empty ones).
    void SetKnownClips(std::set<std::string, std::less<>> clips) { known_ = std::move(clips); }
    bool HasClip(std::string_view clip) const override;

protected:
    void StartMusic(const std::string& clip, bool loop, float volume) override;
    void EndMusic() override;
    void MusicVolumeChanged(float volume) override;
    void StartEffect(const std::string& clip, float volume) override;
    void EndEffects() override;

private:
    void Record(AudioRecord::Kind kind, const std::string& clip, float volume);

    std::vector<AudioRecord> records_;
    std::optional<std::set<std::string, std::less<>>> known_;
};

} // namespace engine
