/*
 * Checks and stores the playback state, then calls the backend's hooks, so a backend sees only
 * clamped volumes and clips that HasClip accepts.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void AudioSystem::PlayMusic() {
    if (musicClip_.empty() || !HasClip(musicClip_)) return;
    musicPlaying_ = true;
    StartMusic(musicClip_, musicLoop_, musicVolume_);
}

void AudioSystem::StopMusic() {
    if (!musicPlaying_) return;
    // musicClip_ stays set, which lets a later PlayMusic start the same clip again.
    musicPlaying_ = false;
    EndMusic();
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    MusicVolumeChanged(musicVolume_);
}

void AudioSystem::SetMusicLoop(bool loop) {
    if (musicLoop_ == loop) return;
    musicLoop_ = loop;
    MusicLoopChanged(loop);
}

void AudioSystem::PlayOneShot(std::string_view clip) {
    if (clip.empty() || !HasClip(clip)) return;
    StartEffect(std::string(clip), effectVolume_);
}

void AudioSystem::SetEffectVolume(float volume) {
    // No hook is called: the new volume applies to effects started from now on.
    effectVolume_ = Clamp01(volume);
}

} // namespace engine
