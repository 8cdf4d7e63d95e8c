/*
 * Plays the music and effects by clip name, and keeps the two switches in the key-value store.
 * OnCreate fills the clip lists, OnStart loads the switches and starts the menu track, and later
 * calls check the switch before they play. Fades are routines that step the shared music volume.
 * The functions in `sound` forward to the manager when there is one.
 */
#include "fx/SoundManager.h"

#include "core/FindOnly.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "ui/UIManager.h"

namespace {
// These keys name saved settings: renaming one makes the old choice unread, and the switch falls
// back to on.
constexpr const char* kSoundKey = "isSound";
constexpr const char* kFxKey = "isFx";
constexpr int kFadeSteps = 10;
constexpr float kFadeStep = 0.1f;

engine::KeyValueStore* Store() {
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().Store() : nullptr;
}
bool Stored(const char* key) {
    // On by default, with no store or no saved value; a saved value other than 1 reads as off.
    engine::KeyValueStore* s = Store();
    return !s || s->GetInt(key, 1) == 1;
}
void Remember(const char* key, bool on) {
    if (engine::KeyValueStore* s = Store()) s->SetInt(key, on ? 1 : 0);
}
} // namespace

SoundManager* SoundManager::instance() {
    return FindOnly<SoundManager>::Get();
}

engine::AudioSystem& SoundManager::Source() const {
    return engine::Audio::Current();
}

void SoundManager::OnCreate() {
    // The sources are this manager's own: a new scene's start with no track, whatever played before.
    Source().StopMusic();
    Source().SetMusicClip("");
    // Lists that were already filled are kept; only an empty one gets the default names, in
    // enumeration order so the enum value works as index.
    if (clipSound.empty())
        for (int s = 0; s < kSoundCount; ++s)
            clipSound.emplace_back(SoundName(static_cast<Sound>(s)));
    if (clipFx.empty())
        for (int f = 0; f < kFxCount; ++f)
            clipFx.emplace_back(FxName(static_cast<Fx>(f)));
}

void SoundManager::OnStart() {
    // The switches must be loaded before PlaySound, which returns at once when music is off.
    isFx = Stored(kFxKey);
    isSound = Stored(kSoundKey);
    Source().SetMusicLoop(true);
    if (isSound) PlaySound(Sound::BGMMainMenu, 1.0f);
    UpdateUISound();
    UpdateUIFx();
}

// With music off, an index past the list or an empty slot, the current track and volume stay
// untouched.
void SoundManager::PlaySound(Sound track, float fadeTime) {
    if (!isSound) return;
    const auto i = static_cast<size_t>(track);
    if (i >= clipSound.size() || clipSound[i].empty()) return;
    engine::AudioSystem& music = Source();
    music.SetMusicClip(clipSound[i]);
    music.PlayMusic();
    StartRoutine(FadeIn(fadeTime));
}

// Adds 0.1 ten times to whatever the volume is now, so it reaches full from silence. The first
// step comes at once: with a fade time of 1.5 the steps are 0.15 s apart and the tenth comes at
// 1.35 s.
engine::Routine SoundManager::FadeIn(float fadeTime) {
    for (int step = 0; step < kFadeSteps; ++step) {
        engine::AudioSystem& music = Source();
        music.SetMusicVolume(music.MusicVolume() + kFadeStep);
        co_await engine::Wait(fadeTime / kFadeSteps);
    }
}

void SoundManager::ReduceVol(float volume, float fadeTime) {
    StartRoutine(FadeOut(volume, fadeTime));
}

engine::Routine SoundManager::FadeOut(float volume, float fadeTime) {
    for (int step = 0; step < kFadeSteps; ++step) {
        engine::AudioSystem& music = Source();
        if (music.MusicVolume() <= volume) break;
        music.SetMusicVolume(music.MusicVolume() - kFadeStep);
        co_await engine::Wait(fadeTime / kFadeSteps);
    }
}

void SoundManager::PlayFx(Fx fx) {
    if (!isFx) return;
    const auto i = static_cast<size_t>(fx);
    if (i >= clipFx.size() || clipFx[i].empty()) return;
    Source().PlayOneShot(clipFx[i]);
}

void SoundManager::PlayBattleMusic(bool bossLevel) {
    // Always one draw, so that the random sequence does not depend on the level's mode.
    const int drawn = engine::Random::Global().RangeInclusive(1, 4);
    // The draws 1 to 4 are the values of BGMInGame1 to BGMBoss, so reordering the enum changes the
    // choice. The draw is made even when music is switched off.
    PlaySound(bossLevel ? Sound::BGMBoss : static_cast<Sound>(drawn), kBattleFadeIn);
}

void SoundManager::ButtonChangeSound() {
    const bool wasOn = isSound;
    isSound = !isSound;
    if (wasOn)
        Source().StopMusic();
    else
        Source().PlayMusic();
    Remember(kSoundKey, isSound);
    UpdateUISound();
}

// The switch flips before PlayFx, which checks it: turning effects on is confirmed by the press
// sound, turning them off stays silent.
void SoundManager::ButtonChangeFx() {
    const bool wasOn = isFx;
    isFx = !isFx;
    if (!wasOn) PlayFx(Fx::PressButton);
    Remember(kFxKey, isFx);
    UpdateUIFx();
}

// Leaves both switches and their saved values as they are.
void SoundManager::StopImmediately() {
    Source().StopMusic();
    Source().StopEffects();
}

void SoundManager::UpdateUISound() {
    if (UIManager* ui = UIManager::Existing()) ui->SetSound();
}

void SoundManager::UpdateUIFx() {
    if (UIManager* ui = UIManager::Existing()) ui->SetSfx();
}

namespace sound {
void PressButton() {
    Play(Fx::PressButton);
}
void Play(Fx fx) {
    if (SoundManager* s = SoundManager::instance()) s->PlayFx(fx);
}
void Music(Sound track, float fadeTime) {
    if (SoundManager* s = SoundManager::instance()) s->PlaySound(track, fadeTime);
}
} // namespace sound
