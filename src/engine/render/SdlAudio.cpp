/*
 * Plays synthesised clips through SDL_mixer for the music and effect hooks of its base class. Open
 * brings up SDL audio and the mixer, notes the device rate and fills the clip cache; later starts
 * go through Chunk, which finds a clip or renders it at that rate. Channel 0 carries music alone,
 * and the other channels carry effects. Teardown runs the other way: playback stops before chunks
 * are freed, and chunks are freed before the mixer closes.
 */
#include "engine/render/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SoundSynth.h"

namespace engine {

namespace {
constexpr int kMusicChannel = 0;
// Maps 0..1 to the mixer's integer scale, clamping first: 0.5 gives 64 of 128, and 1.5 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

const std::vector<std::string>& SdlAudio::StandardClips() {
    static const std::vector<std::string> clips = {
        "BGMMainMenu", "BGMInGame1", "BGMInGame2",    "BGMInGame3", "BGMBoss", "PressButton", "StartFight",
        "BomExplore",  "KnifeFall",  "SomethingFall", "Hit1",       "Hit2",    "Hit3",        "Hit4",
        "Hit5",        "Combo1",     "Combo2",        "Win",        "Fail1",   "Kunai1"};
    return clips;
}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    // Set before the format check, so that an early return lets the destructor close the mixer and
    // the subsystem.
    audio->open_ = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 2) {
        // The synthesised PCM is 16-bit stereo; anything else would need converting.
        error = "the audio device opened in an unexpected format";
        return nullptr;
    }
    audio->frequency_ = freq;
    Mix_AllocateChannels(16);
    // Keeps channel 0 out of the mixer's search for a free channel, so an effect can't land on the
    // music.
    Mix_ReserveChannels(1);
    for (const std::string& c : StandardClips())
        audio->Chunk(c);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : chunks_)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second->chunk;
    auto clip = std::make_unique<Clip>();
    clip->pcm = SoundSynth::Render(name, frequency_);
    // The chunk points into pcm without copying it, so the vector must not be resized afterwards;
    // moving the unique_ptr into the map leaves the buffer in place. The length is in bytes.
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                    static_cast<Uint32>(clip->pcm.size() * sizeof(int16_t)));
    Mix_Chunk* chunk = clip->chunk;
    chunks_[name] = std::move(clip);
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

// Any non-empty name has a clip, because the synthesiser falls back to a blip.
bool SdlAudio::HasClip(std::string_view clip) const {
    return !clip.empty();
}

void SdlAudio::StartMusic(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    musicClip_ = clip;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, MixVolume(volume));
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::EndMusic() {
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
    // The channel is known only once the mixer has picked one, and it would otherwise keep the
    // level of its last effect; -1 means none was free.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

} // namespace engine
