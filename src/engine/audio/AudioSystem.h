#pragma once
// The game's two audio sources: one music source (one track at a time) and one effect source
// (overlapping one-shots). Clips are named; the game maps its own lists to names. This base keeps the
// rules every backend shares (volume clamp, resume of the last clip, skipping empty or unknown clips)
// and hands the actual sound to a backend through the protected hooks.
#include <string>
#include <string_view>

namespace engine {

class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    // --- music source ---
    void SetMusicClip(std::string clip) { musicClip_ = std::move(clip); }
    const std::string& MusicClip() const { return musicClip_; }
    // Starts the assigned clip from its beginning, replacing whatever plays; after Stop it plays the
    // last clip again. Does nothing without a known clip.
    void PlayMusic();
    void StopMusic();
    bool MusicPlaying() const { return musicPlaying_; }
    float MusicVolume() const { return musicVolume_; }
    // Clamped to [0, 1]: fades in steps of 0.1 land exactly on the ends.
    void SetMusicVolume(float volume);
    bool MusicLoop() const { return musicLoop_; }
    void SetMusicLoop(bool loop);

    // --- effect source ---
    // Plays over whatever effects are playing; an empty or unknown clip is skipped silently.
    void PlayOneShot(std::string_view clip);
    float EffectVolume() const { return effectVolume_; }
    void SetEffectVolume(float volume);
    // Cuts every effect that is still sounding.
    void StopEffects() { EndEffects(); }

    // Once a frame on the main thread: a backend whose clips arrive late starts them here.
    virtual void Update() {}

    // Whether the backend can play this clip.
    virtual bool HasClip(std::string_view clip) const = 0;

protected:
    virtual void StartMusic(const std::string& clip, bool loop, float volume) = 0;
    virtual void EndMusic() = 0;
    virtual void MusicVolumeChanged(float volume) = 0;
    virtual void MusicLoopChanged(bool /*loop*/) {}
    virtual void StartEffect(const std::string& clip, float volume) = 0;
    virtual void EndEffects() {}

private:
    std::string musicClip_;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
    bool musicLoop_ = true;
    bool musicPlaying_ = false;
};

} // namespace engine
