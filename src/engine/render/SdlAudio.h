#pragma once
// The audio backend of the windowed game, over SDL_mixer. Music plays on a reserved mixer channel as
// a looping chunk; effects take any free channel, overlapping. Clips come from the ClipBank by name,
// converted to the device's format the first time they play. A clip still being made is skipped when
// it is an effect; music asked for early starts on the first Update after its clip is ready. When the
// audio device cannot open, Open fails and the caller keeps the silent recording backend.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;

namespace engine {

class ClipBank;

class SdlAudio : public AudioSystem {
public:
    ~SdlAudio() override;
    // Null with the reason when the device cannot open. The bank must outlive the backend.
    static std::unique_ptr<SdlAudio> Open(std::string& error, ClipBank& bank);

    // Clips the bank knows, made or still being made.
    bool HasClip(std::string_view clip) const override;
    void Update() override;
    int Frequency() const { return frequency_; }
    size_t ClipCount() const { return chunks_.size(); }
    // What the mixer is doing, for the overlay and tests.
    bool MusicChannelPlaying() const;
    float MusicChannelVolume() const;
    int EffectsPlaying() const;
    // Music that waits for its clip.
    const std::string& PendingMusic() const { return pendingMusic_; }

protected:
    void StartMusic(const std::string& clip, bool loop, float volume) override;
    void EndMusic() override;
    void MusicVolumeChanged(float volume) override;
    void MusicLoopChanged(bool loop) override;
    void StartEffect(const std::string& clip, float volume) override;
    void EndEffects() override;

private:
    explicit SdlAudio(ClipBank& bank) : bank_(bank) {}
    // Null while the clip is unknown or not made yet.
    Mix_Chunk* Chunk(const std::string& clip);

    ClipBank& bank_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    int frequency_ = 44100;
    std::string musicClip_;
    std::string pendingMusic_;
    bool open_ = false;
};

} // namespace engine
