#pragma once
// The audio backend of the windowed game, over SDL_mixer. Music plays on a reserved mixer channel as
// a looping chunk; effects take any free channel, overlapping. Clips are synthesised (SoundSynth): the
// usual names at start-up, any other name the first time it plays. When the audio device cannot
// open, Open fails and the caller keeps the silent recording backend.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioSystem {
public:
    // The clips the game's sound lists name, made at start-up.
    static const std::vector<std::string>& StandardClips();

    ~SdlAudio() override;
    // Null with the reason when the device cannot open.
    static std::unique_ptr<SdlAudio> Open(std::string& error);

    bool HasClip(std::string_view clip) const override;
    int Frequency() const { return frequency_; }
    size_t ClipCount() const { return chunks_.size(); }
    // What the mixer is doing, for the overlay and tests.
    bool MusicChannelPlaying() const;
    float MusicChannelVolume() const;
    int EffectsPlaying() const;

protected:
    void StartMusic(const std::string& clip, bool loop, float volume) override;
    void EndMusic() override;
    void MusicVolumeChanged(float volume) override;
    void MusicLoopChanged(bool loop) override;
    void StartEffect(const std::string& clip, float volume) override;

private:
    SdlAudio() = default;
    struct Clip {
        std::vector<int16_t> pcm; // must outlive the chunk
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Chunk(const std::string& clip);

    std::map<std::string, std::unique_ptr<Clip>, std::less<>> chunks_;
    int frequency_ = 44100;
    std::string musicClip_;
    bool open_ = false;
};

} // namespace engine
