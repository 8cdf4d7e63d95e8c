// The music and effects as a player meets them: the switches and what they remember, the fades when
// fight is pressed, empty and unknown clips, and the sounds of presses and hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "fx/SoundManager.h"
#include "game_support/GameOnTempSave.h"

namespace {

using engine::AudioRecord;
using Kind = AudioRecord::Kind;

// Runs the game on a temporary save with an audio device that only records. The tests act through
// SoundManager or taps and then read what was recorded through rec, which has to be taken again
// each time UseNullAudio is called.
class SoundTest : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        // Set before a test starts the game, so that sounds asked for during launch are recorded
        // too.
        rec = &engine::Audio::UseNullAudio();
    }
    void TearDown() override {
        GameOnTempSave::TearDown();
        engine::Audio::UseNullAudio();
    }
    // Starts with the switches as a player left them.
    void StartWithSwitches(bool music, bool fx) {
        // The first launch only provides a store to write the switches to; the second one reads
        // them as a returning player's game would.
        h->Launch();
        h->Store().SetInt("isSound", music ? 1 : 0);
        h->Store().SetInt("isFx", fx ? 1 : 0);
        // Kill runs no quit hooks, so the switches must be committed before it or the next launch
        // would not see them.
        h->Store().Flush(true);
        h->Kill();
        ConfigAssets::Unload();
        // Taken between the two launches, so the tests count what the second launch plays and not
        // the first one's menu track.
        rec = &engine::Audio::UseNullAudio();
        h->Launch();
        h->StepFrames(2);
    }
    SoundManager& Manager() { return *SoundManager::instance(); }
    // Returns copies in the order they were recorded, so index 1 of the MusicPlay records is the
    // second track started.
    std::vector<AudioRecord> Of(Kind kind) const {
        std::vector<AudioRecord> out;
        for (const AudioRecord& r : rec->Records())
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    int Count(const std::string& effect) const {
        const auto played = rec->EffectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), effect));
    }
    engine::NullAudio* rec = nullptr;
};

TEST_F(SoundTest, MusicSwitchedOffAtStartStaysSilentUntilTheNextTrackIsAskedFor) {
    StartWithSwitches(false, true);
    EXPECT_FALSE(Manager().isSound);
    EXPECT_TRUE(Of(Kind::MusicPlay).empty()) << "no track at start";
    Manager().PlaySound(Sound::BGMInGame2, 1.0f);
    EXPECT_TRUE(Of(Kind::MusicPlay).empty()) << "PlaySound is a no-op while music is off";

    Manager().ButtonChangeSound();
    EXPECT_TRUE(Manager().isSound);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(h->Store().GetInt("isSound", -1), 1);
    EXPECT_TRUE(Of(Kind::MusicPlay).empty()) << "switching on has no last track to resume";

    Manager().PlaySound(Sound::BGMInGame2, 1.0f);
    ASSERT_EQ(Of(Kind::MusicPlay).size(), 1u);
    EXPECT_EQ(Of(Kind::MusicPlay)[0].clip, "BGMInGame2");

    // Off stops it; on again resumes the same track; the choice outlives a restart.
    Manager().ButtonChangeSound();
    EXPECT_EQ(Of(Kind::MusicStop).size(), 1u);
    EXPECT_EQ(h->Store().GetInt("isSound", -1), 0);
    Manager().ButtonChangeSound();
    // The records are not cleared in between, so the count includes the first play and index 1 is
    // the resumed track.
    ASSERT_EQ(Of(Kind::MusicPlay).size(), 2u);
    EXPECT_EQ(Of(Kind::MusicPlay)[1].clip, "BGMInGame2");
}

TEST_F(SoundTest, MusicOnAtStartPlaysTheMainMenuTrack) {
    StartWithSwitches(true, true);
    // Exactly one play record also rules out the menu track being started twice.
    ASSERT_EQ(Of(Kind::MusicPlay).size(), 1u);
    EXPECT_EQ(Of(Kind::MusicPlay)[0].clip, "BGMMainMenu");
    EXPECT_TRUE(rec->MusicLoop());
}

TEST_F(SoundTest, FightFadesTheMenuOutInASecondAndTheBattleTrackInOverOneAndAHalf) {
    Start();
    // The menu track's own fade-in has ended (a fade-in and a fade-out would overlap, step by step).
    Seconds(1.2);
    rec->ClearRecords();
    // The records' times are measured against this value, so the limits below are in game time,
    // not wall-clock time.
    const double pressed = engine::Time::GameTime();
    Tap("Btn_Fight");
    EXPECT_EQ(Count("PressButton"), 1);
    // Finds the first track started that is not the menu's, and gives nothing until there is one,
    // which lets RunUntil poll it.
    auto battleTrack = [&]() -> std::optional<AudioRecord> {
        for (const AudioRecord& r : Of(Kind::MusicPlay))
            if (r.clip != "BGMMainMenu") return r;
        return std::nullopt;
    };
    ASSERT_TRUE(h->RunUntil([&] { return battleTrack().has_value(); }, 30.0)) << "no battle track";
    const AudioRecord track = *battleTrack();
    // Which battle track plays is not fixed in this test, so any of the four is accepted.
    EXPECT_TRUE(track.clip == "BGMInGame1" || track.clip == "BGMInGame2" || track.clip == "BGMInGame3" ||
                track.clip == "BGMBoss")
        << track.clip;
    EXPECT_EQ(Count("StartFight"), 1);

    // The fade-out: steps of 0.1 down to silence, the last one about a second after the press.
    std::optional<double> silent;
    // Keeps only the first silent record before the battle track starts. The small tolerance
    // allows for repeated float steps of 0.1 not landing exactly on 0.
    for (const AudioRecord& r : Of(Kind::MusicVolume))
        if (r.time < track.time && r.volume <= 0.001f && !silent) silent = r.time;
    ASSERT_TRUE(silent.has_value()) << "the menu music never reached silence";
    EXPECT_GE(*silent - pressed, 0.8);
    EXPECT_LE(*silent - pressed, 1.15) << "frames round each 0.1 s wait up";

    // The fade-in: back to full volume about 1.5 s after the track starts (the last raise comes after
    // nine waits of 0.15 s, each rounded up to whole frames).
    Seconds(2.0);
    std::optional<double> full;
    // Volume changes before the track's start belong to the menu music and are left out; the first
    // one at full volume after it ends the fade-in.
    for (const AudioRecord& r : Of(Kind::MusicVolume))
        if (r.time >= track.time && r.volume >= 0.999f && !full) full = r.time;
    ASSERT_TRUE(full.has_value()) << "the battle track never reached full volume";
    // Nine waits of 0.15 s make 1.35 s, and rounding up to whole frames can only lengthen that, so
    // the window runs from just below it to 1.6 s.
    EXPECT_GE(*full - track.time, 1.3);
    EXPECT_LE(*full - track.time, 1.6);
    EXPECT_FLOAT_EQ(rec->MusicVolume(), 1.0f);
}

TEST_F(SoundTest, EmptyAndUnknownClipsAreSkippedSilently) {
    Start();
    rec->ClearRecords();
    // Three silent cases follow: an effect whose clip name is empty, one whose clip the device
    // does not know, and an effect number of 99.
    Manager().clipFx[static_cast<size_t>(Fx::Combo1)].clear();
    Manager().PlayFx(Fx::Combo1);
    rec->SetKnownClips({"PressButton"});
    Manager().PlayFx(Fx::Win);
    Manager().PlayFx(static_cast<Fx>(99));
    // The one valid effect comes last to show that playback still works; without it, a manager
    // that had gone silent altogether would pass.
    Manager().PlayFx(Fx::PressButton);
    EXPECT_EQ(rec->EffectsPlayed(), (std::vector<std::string>{"PressButton"}));
}

TEST_F(SoundTest, TheEffectsSwitchPlaysThePressOnceWhenTurnedOnAndNothingWhenOff) {
    Start();
    rec->ClearRecords();
    Manager().ButtonChangeFx();
    EXPECT_FALSE(Manager().isFx);
    EXPECT_TRUE(rec->EffectsPlayed().empty()) << "turning effects off plays nothing";
    EXPECT_EQ(h->Store().GetInt("isFx", -1), 0);
    Tap("Btn_Shop");
    EXPECT_TRUE(rec->EffectsPlayed().empty()) << "a press with effects off";

    Manager().ButtonChangeFx();
    EXPECT_TRUE(Manager().isFx);
    // The records were not cleared since the start, so this one entry also confirms that switching
    // off and the shop press added nothing.
    EXPECT_EQ(rec->EffectsPlayed(), (std::vector<std::string>{"PressButton"}));
    EXPECT_EQ(h->Store().GetInt("isFx", -1), 1);
}

// A drawn number from 5 to 9 plays the hit numbered four lower, so 7 gives Hit3, while 10 and 11
// stay silent.
TEST_F(SoundTest, HitsDrawFiveToElevenAndPlayHit1ToHit5ForFiveToNine) {
    Start();
    UnitManager& referee = *h->GetScene().Find<UnitManager>();
    ASSERT_FALSE(referee.enemies.empty());
    Unit* target = referee.enemies.front()->unit;
    ASSERT_NE(target, nullptr);
    struct Case {
        int drawn;
        const char* heard;
    };
    for (const Case c : {Case{5, "Hit1"}, Case{7, "Hit3"}, Case{9, "Hit5"}, Case{10, ""}, Case{11, ""}}) {
        rec->ClearRecords();
        // The forced number goes to the next draw from the shared generator, so nothing that draws
        // may come between this line and the hit.
        engine::Random::Global().ForceNextInts({c.drawn});
        // Zero damage still counts as a hit, and lets one enemy serve all five cases.
        target->TakeDamage(0.0f);
        // An empty name in the table means that no effect at all is expected, not an effect with
        // an empty name.
        EXPECT_EQ(rec->EffectsPlayed(),
                  c.heard[0] ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
            << c.drawn;
    }
}

} // namespace
