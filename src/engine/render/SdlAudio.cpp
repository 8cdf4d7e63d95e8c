/*
 * Plays named clips through SDL_mixer, building a chunk for each on first use and keeping it until
 * destruction. Music and effects both fetch through Chunk; music without a chunk is parked in
 * pendingMusic_ for Update to start. Open reserves channel 0 for music, which the playing counts
 * and EndEffects rely on.
 */
#include "engine/render/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipBank.h"
#include "engine/audio/WavFile.h"

namespace engine {

namespace {
constexpr int kMusicChannel = 0;
// Scales 0..1 to the mixer's range, so 0.5 becomes 64. The clamp matters: Mix_Volume takes a
// negative value as a query and would change nothing.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error, ClipBank& bank) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("audio device: ") + Mix_GetError();
        // No object exists yet whose destructor would release the subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(bank));
    audio->open_ = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    audio->frequency_ = freq;
    Mix_AllocateChannels(16);
    // Keeps channel 0 out of the search when an effect asks for any free channel.
    Mix_ReserveChannels(1);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Playback stops before the chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    std::shared_ptr<const PcmClip> pcm = bank_.Get(name);
    // The miss is not stored, so a later call asks the bank again.
    if (!pcm) return nullptr;
    // Through a WAVE image the mixer converts rate and channels to the device's own.
    std::vector<uint8_t> wav = WavFile::Encode(*pcm);
    // The mixer decodes into memory of its own, so wav may go out of scope; the 1 closes the
    // stream.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    chunks_[name] = chunk;
    return chunk;
}

bool SdlAudio::MusicChannelPlaying() const {
    return Mix_Playing(kMusicChannel) != 0;
}

float SdlAudio::MusicChannelVolume() const {
    return static_cast<float>(Mix_Volume(kMusicChannel, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

int SdlAudio::EffectsPlaying() const {
    return Mix_Playing(-1) - (MusicChannelPlaying() ? 1 : 0);
}

bool SdlAudio::HasClip(std::string_view clip) const {
    return !clip.empty() && bank_.Knows(clip);
}

void SdlAudio::Update() {
    // Forgets the waiting track once music has stopped or another clip has taken over.
    if (pendingMusic_.empty() || !MusicPlaying() || pendingMusic_ != MusicClip()) {
        pendingMusic_.clear();
        return;
    }
    if (bank_.Ready(pendingMusic_)) StartMusic(pendingMusic_, MusicLoop(), MusicVolume());
}

void SdlAudio::StartMusic(const std::string& clip, bool loop, float volume) {
    // Halts before the lookup, so the old track does not play on while the new one is awaited.
    Mix_HaltChannel(kMusicChannel);
    musicClip_ = clip;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) {
        pendingMusic_ = clip;
        return;
    }
    // Update passes pendingMusic_ itself as clip, so it may be cleared only after the last use of
    // clip.
    pendingMusic_.clear();
    Mix_Volume(kMusicChannel, MixVolume(volume));
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::EndMusic() {
    pendingMusic_.clear();
    Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::MusicVolumeChanged(float volume) {
    Mix_Volume(kMusicChannel, MixVolume(volume));
}

void SdlAudio::MusicLoopChanged(bool loop) {
    // A playing chunk keeps its loop count; restart it so the new setting holds from here.
    if (MusicPlaying() && Mix_Playing(kMusicChannel) && !musicClip_.empty())
        StartMusic(musicClip_, loop, MusicVolume());
}

void SdlAudio::StartEffect(const std::string& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // The channel is known only after playing starts; -1 means none was free and the effect is
    // dropped.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::EndEffects() {
    // Passing -1 only asks for the channel count. Halting channel by channel spares the music.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (c != kMusicChannel) Mix_HaltChannel(c);
}

} // namespace engine
