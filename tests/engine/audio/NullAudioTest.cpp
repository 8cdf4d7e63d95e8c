// The music and effect sources' shared rules, as the recording backend sees them.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

using Kind = AudioRecord::Kind;

// Drives music and effect playback through the recording backend and checks what it kept: clamped
// volumes, an ordered list of music events, and the effects that were really played. The fixture
// installs the recorder before a test and again after it, so a backend chosen inside a test does
// not carry over to the next one. Tests that compare whole lists rely on starting with an empty
// record.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { audio = &Audio::UseNullAudio(); }
    void TearDown() override { Audio::UseNullAudio(); }
    NullAudio* audio = nullptr;
};

TEST_F(AudioTest, VolumeStaysInsideZeroAndOne) {
    // One step more than the ten that 0.1 needs from full volume, so the clamp has to act whatever
    // rounding the float subtractions leave behind.
    for (int i = 0; i < 11; ++i)
        audio->SetMusicVolume(audio->MusicVolume() - 0.1f);
    EXPECT_EQ(audio->MusicVolume(), 0.0f) << "ten steps down land on 0, never below";
    for (int i = 0; i < 12; ++i)
        audio->SetMusicVolume(audio->MusicVolume() + 0.1f);
    EXPECT_EQ(audio->MusicVolume(), 1.0f);
    audio->SetEffectVolume(-3);
    EXPECT_EQ(audio->EffectVolume(), 0.0f);
}

TEST_F(AudioTest, PlayReplacesAndResumesTheLastClipWithGameTime) {
    Harness h;
    h.Launch();
    // Choosing a clip adds no record by itself: the five records are play, play, stop, volume,
    // play.
    audio->SetMusicClip("BGMMainMenu");
    audio->PlayMusic();
    h.AdvanceGameTime(1.0);
    audio->SetMusicClip("BGMBoss");
    audio->PlayMusic();
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());
    audio->SetMusicVolume(0.5f);
    audio->PlayMusic();
    EXPECT_TRUE(audio->MusicPlaying());

    const auto& r = audio->Records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], (AudioRecord{Kind::MusicPlay, "BGMMainMenu", 0.0, 1.0f}));
    EXPECT_EQ(r[1].kind, Kind::MusicPlay) << "a new track replaces the current one at once";
    EXPECT_EQ(r[1].clip, "BGMBoss");
    EXPECT_NEAR(r[1].time, 1.0, 1e-9);
    EXPECT_EQ(r[2].kind, Kind::MusicStop);
    // The volume change is recorded although the music is stopped, and under the clip last chosen.
    // No game time passes after the second play, so both times are equal.
    EXPECT_EQ(r[3], (AudioRecord{Kind::MusicVolume, "BGMBoss", r[1].time, 0.5f}));
    EXPECT_EQ(r[4].clip, "BGMBoss") << "playing again resumes the last clip";
    EXPECT_EQ(r[4].volume, 0.5f);
}

TEST_F(AudioTest, OneShotsOverlapAndEmptyOrUnknownClipsAreSkipped) {
    // Once a list of known clips is set, a name outside it counts as unknown: Fx_Combo1 is dropped
    // here, and so is the music clip Missing below.
    audio->SetKnownClips({"Fx_PressButton", "Fx_Win"});
    audio->PlayOneShot("Fx_PressButton");
    audio->PlayOneShot("");
    audio->PlayOneShot("Fx_Combo1");
    audio->PlayOneShot("Fx_PressButton");
    EXPECT_EQ(audio->EffectsPlayed(), (std::vector<std::string>{"Fx_PressButton", "Fx_PressButton"}));
    audio->SetMusicClip("Missing");
    audio->PlayMusic();
    EXPECT_FALSE(audio->MusicPlaying());
}

TEST_F(AudioTest, SetBackendInstallsAndNullRestoresTheRecorder) {
    // Null is a request for the recorder, not for silence, so Recorder() must be non-null before
    // the next line uses it.
    Audio::SetBackend(nullptr);
    ASSERT_NE(Audio::Recorder(), nullptr);
    Audio::Current().PlayOneShot("Fx_Win");
    EXPECT_EQ(Audio::Recorder()->EffectsPlayed(), (std::vector<std::string>{"Fx_Win"}));
}

} // namespace
