/*
 * Turns the playback hooks of the audio base class into AudioRecords kept in call order, and
 * filters that list for effect names.
 */
#include "engine/audio/NullAudio.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

std::vector<std::string> NullAudio::EffectsPlayed() const {
    std::vector<std::string> out;
    for (const AudioRecord& r : records_) {
        if (r.kind == AudioRecord::Kind::Effect) out.push_back(r.clip);
    }
    return out;
}

bool NullAudio::HasClip(std::string_view clip) const {
    // Without a list any name passes; an empty set, once given, makes every name unknown.
    return !known_ || known_->count(clip) > 0;
}

void NullAudio::Record(AudioRecord::Kind kind, const std::string& clip, float volume) {
    // HasCurrent looks at the calling thread's engine, so a thread without one records 0 too.
    double time = Engine::HasCurrent() ? Time::GameTime() : 0.0;
    records_.push_back({kind, clip, time, volume});
}

void NullAudio::StartMusic(const std::string& clip, bool, float volume) {
    Record(AudioRecord::Kind::MusicPlay, clip, volume);
}

void NullAudio::EndMusic() {
    // A stop carries no arguments, so clip and volume come from the base class.
    Record(AudioRecord::Kind::MusicStop, MusicClip(), MusicVolume());
}

void NullAudio::MusicVolumeChanged(float volume) {
    Record(AudioRecord::Kind::MusicVolume, MusicClip(), volume);
}

void NullAudio::StartEffect(const std::string& clip, float volume) {
    Record(AudioRecord::Kind::Effect, clip, volume);
}

void NullAudio::EndEffects() {
    Record(AudioRecord::Kind::EffectsStop, "", EffectVolume());
}

} // namespace engine
