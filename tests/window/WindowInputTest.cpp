// Window events as the game sees them: the mouse as the pointer in the game's screen pixels (through
// the letterbox), Esc as the back key, closing as a quit request; and the SDL_mixer backend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "WindowTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipBank.h"
#include "engine/audio/NullAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameWindow.h"
#include "engine/render/SdlAudio.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Input.h"

namespace windowtest {
namespace {

// Each test pushes made-up SDL events into the queue, lets PumpEvents read them and steps a frame
// before asking Input what the game saw. Both calls are needed, in that order.
class WindowInput : public ::testing::Test {
protected:
    // The window is attached to this harness's engine, so the harness has to outlive it; TearDown
    // and the members' order both destroy the window first.
    std::unique_ptr<Harness> h;
    std::unique_ptr<GameWindow> window;

    void SetUp() override {
        // The screen's size is global state, so it is reset before and after each test to keep one
        // test's resolution out of the next.
        Screen::Reset();
        EngineConfig cfg;
        cfg.screenWidth = 540;
        cfg.screenHeight = 960;
        h = std::make_unique<Harness>(cfg);
        h->Launch();
        FrontEndOptions o;
        o.window.hidden = true;
        o.audio = false;
        window = std::make_unique<GameWindow>(o);
        std::string error;
        // A fatal failure here makes gtest skip the test's body, so the tests can use the window
        // without checking it.
        ASSERT_TRUE(window->Open(error)) << error;
        window->Attach(h->GetEngine());
        // These tests look at events and input only, so no frame needs to be rendered.
        window->SetDrawing(false);
        // The game asks for a 1:2 screen: the 9:16 window shows it with bars left and right.
        Screen::SetResolution(540, 1080, false);
    }
    void TearDown() override {
        window.reset();
        h.reset();
        Screen::Reset();
    }

    // Coordinates are window pixels, bars included.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->GetWindow().Sdl());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->GetWindow().Sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode key, bool down = true, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->GetWindow().Sdl());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // SDL marks the repeats of a held key with this flag; a first press has 0.
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
    Input& In() { return h->GetEngine().System<Input>(); }
};

// The scale is min(540/540, 960/1080) = 8/9, so the picture is 480 wide and (540 - 480) / 2 = 30
// remains on either side.
TEST_F(WindowInput, TheViewportKeepsTheGamesAspectInTheWindow) {
    GameViewport v = window->Viewport();
    EXPECT_FLOAT_EQ(v.size.x, 480.0f);
    EXPECT_FLOAT_EQ(v.size.y, 960.0f);
    EXPECT_FLOAT_EQ(v.origin.x, 30.0f);
    EXPECT_FLOAT_EQ(v.origin.y, 0.0f);
}

TEST_F(WindowInput, MousePressMoveAndReleaseArriveInScreenPixels) {
    // The window's centre is the screen's centre: (270 - 30) * 9/8 = 270 and 480 * 9/8 = 540.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    // PumpEvents returns false once quitting has been asked for, so true here means the game goes
    // on.
    ASSERT_TRUE(window->PumpEvents());
    h->StepFrame();
    EXPECT_TRUE(In().PointerWentDown());
    EXPECT_TRUE(In().PointerHeld());
    EXPECT_NEAR(In().PointerPosition().x, 270.0f, 0.01f);
    EXPECT_NEAR(In().PointerPosition().y, 540.0f, 0.01f);

    // With the button still down the move counts as a drag: (150 - 30) * 9/8 = 135 and 720 * 9/8 =
    // 810.
    Mouse(SDL_MOUSEMOTION, 150, 720);
    window->PumpEvents();
    h->StepFrame();
    EXPECT_NEAR(In().PointerPosition().x, 135.0f, 0.01f);
    EXPECT_NEAR(In().PointerPosition().y, 810.0f, 0.01f);

    Mouse(SDL_MOUSEBUTTONUP, 150, 720);
    window->PumpEvents();
    h->StepFrame();
    EXPECT_TRUE(In().PointerWentUp());
    EXPECT_FALSE(In().PointerHeld());
}

TEST_F(WindowInput, PressesOnTheBarsAndHoverMovesAreNotThePointer) {
    // The move lies inside the picture but no button is held; the press at x = 10 falls on the
    // left bar, which covers 0 to 30. Neither may touch the pointer, so its position stays at
    // zero.
    Mouse(SDL_MOUSEMOTION, 200, 200);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 480);
    window->PumpEvents();
    h->StepFrame();
    EXPECT_FALSE(In().PointerWentDown());
    EXPECT_FALSE(In().PointerHeld());
    EXPECT_EQ(In().PointerPosition(), Vec2(0.0f));
}

TEST_F(WindowInput, EscapeIsTheBackKeyForOneFrame) {
    Key(SDLK_ESCAPE);
    window->PumpEvents();
    h->StepFrame();
    EXPECT_TRUE(In().BackKeyDown());
    // No key-up was sent, yet the second frame must no longer report the key: the flag marks the
    // press, not the holding.
    h->StepFrame();
    EXPECT_FALSE(In().BackKeyDown());
}

// A held key repeats; the game's back key must see one press per press, as a phone's back key gives.
TEST_F(WindowInput, EscapeHeldDownIsOnePressAndEachNewPressAnother) {
    const struct {
        bool down, repeat, backKey;
    } steps[] = {
        {true, false, true},   // pressed
        {true, true, false},   // held: the key repeats
        {true, true, false},   //
        {false, false, false}, // released
        {true, false, true},   // pressed again
        {false, false, false}, //
    };
    // Each row is one event followed by one frame, so a flag left over from the row before would
    // show as a failure.
    for (size_t i = 0; i < std::size(steps); ++i) {
        Key(SDLK_ESCAPE, steps[i].down, steps[i].repeat);
        window->PumpEvents();
        h->StepFrame();
        EXPECT_EQ(In().BackKeyDown(), steps[i].backKey) << "step " << i;
    }
    Key(SDLK_BACKSPACE);
    window->PumpEvents();
    h->StepFrame();
    EXPECT_FALSE(In().BackKeyDown()) << "only Esc is the back key";
}

TEST_F(WindowInput, F1TogglesTheOverlayAndClosingAsksToQuit) {
    Key(SDLK_F1);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(window->Overlay().visible);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event makes PumpEvents return false, and the request can still be read afterwards.
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(WindowInput, RunLoopStopsWhenTheWindowCloses) {
    int frames = 0;
    // The step handed to the callback is above zero and capped at 0.1 seconds, so a slow frame
    // cannot make the game jump.
    window->RunLoop([&](double dt) {
        EXPECT_GT(dt, 0.0);
        EXPECT_LE(dt, 0.1);
        h->StepFrame(dt);
        // The callback returns true each time, so only the quit event can end the loop. It is
        // pushed during the third frame and has to be noticed before a fourth callback.
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return true;
    });
    EXPECT_EQ(frames, 3);
}

// A clip of a plain tone, as a game would hand the bank one.
PcmClip ToneClip(double seconds) {
    // The phase moves 0.1 radians per sample, about 351 Hz at this rate, and 8000 is roughly a
    // quarter of the 16-bit range. Half a second makes 11025 samples.
    PcmClip clip;
    clip.sampleRate = 22050;
    for (int i = 0; i < static_cast<int>(seconds * clip.sampleRate); ++i)
        clip.samples.push_back(static_cast<int16_t>(8000.0 * std::sin(i * 0.1)));
    return clip;
}

TEST(SdlAudioBackend, PlaysLoopsAndMixesTheClipsItIsGiven) {
    // The bank is declared before the backend, so it is destroyed after it.
    ClipBank bank;
    bank.Put("loop", ToneClip(2.0));
    bank.Put("blip", ToneClip(0.5));
    std::string error;
    auto audio = SdlAudio::Open(error, bank);
    ASSERT_NE(audio, nullptr) << error;

    audio->SetMusicClip("loop");
    audio->SetMusicVolume(0.25f);
    audio->PlayMusic();
    EXPECT_TRUE(audio->MusicChannelPlaying());
    // SDL_mixer keeps volumes as whole steps from 0 to 128, and one step is about 0.008, just
    // inside the tolerance.
    EXPECT_NEAR(audio->MusicChannelVolume(), 0.25f, 0.01f);
    // Volumes above 1 are clamped to full.
    audio->SetMusicVolume(1.7f);
    EXPECT_NEAR(audio->MusicChannelVolume(), 1.0f, 0.01f);

    // The same effect played twice overlaps itself, so two are counted. An empty or unknown name
    // is ignored and leaves the count alone.
    audio->PlayOneShot("blip");
    audio->PlayOneShot("blip");
    EXPECT_EQ(audio->EffectsPlaying(), 2);
    audio->PlayOneShot("");
    audio->PlayOneShot("unknown");
    EXPECT_EQ(audio->EffectsPlaying(), 2);
    audio->StopEffects();
    EXPECT_EQ(audio->EffectsPlaying(), 0);

    audio->StopMusic();
    EXPECT_FALSE(audio->MusicChannelPlaying());
    audio->PlayMusic();
    EXPECT_TRUE(audio->MusicChannelPlaying()) << "play after stop resumes the last clip";
}

TEST(SdlAudioBackend, MusicWaitsForAClipStillBeingMadeAndEffectsSkipIt) {
    ClipBank bank;
    std::mutex gate;
    // The lock is taken before the job is handed over, so the clip cannot be finished until the
    // test lets go, however the threads are scheduled.
    gate.lock();
    bank.MakeInBackground({{"late", [&gate] {
                                std::lock_guard hold(gate);
                                return ToneClip(1.0);
                            }}});
    std::string error;
    auto audio = SdlAudio::Open(error, bank);
    ASSERT_NE(audio, nullptr) << error;
    // A clip counts as present as soon as its making has been ordered.
    EXPECT_TRUE(audio->HasClip("late"));
    audio->SetMusicClip("late");
    audio->PlayMusic();
    // Music that is not ready is remembered as pending, but an effect is dropped, since it would
    // come too late to fit its moment.
    audio->PlayOneShot("late");
    EXPECT_FALSE(audio->MusicChannelPlaying());
    EXPECT_EQ(audio->EffectsPlaying(), 0);
    EXPECT_EQ(audio->PendingMusic(), "late");
    // An update while the clip is unfinished neither starts the track nor waits for it; waiting
    // would hang here, as this thread holds the gate.
    audio->Update();
    EXPECT_FALSE(audio->MusicChannelPlaying());
    gate.unlock();
    bank.WaitUntilMade();
    // Finishing the clip does not start the music by itself; the next update does, and clears the
    // pending name.
    audio->Update();
    EXPECT_TRUE(audio->MusicChannelPlaying()) << "the track starts once its clip is made";
    EXPECT_EQ(audio->PendingMusic(), "");
}

TEST(SdlAudioBackend, AWindowWithoutASoundDeviceStaysSilent) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the pointer from getenv may no longer hold it after setenv.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudio::Open(error, ClipBank::Global()), nullptr);
    EXPECT_FALSE(error.empty());

    // The recorder belongs to the silent backend, so finding one after the window has opened shows
    // that the failed device did not replace it.
    Audio::UseNullAudio();
    {
        FrontEndOptions o;
        o.window.hidden = true;
        GameWindow window(o);
        ASSERT_TRUE(window.Open(error)) << error;
        EXPECT_NE(Audio::Recorder(), nullptr) << "the silent backend stays in place";
    }
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
}

// With no sound device the player reads one short line, once; no problem box over the game and no
// library chatter. (How fast the device opens is a benchmark's business, not a test's.)
TEST(SdlAudioBackend, NoSoundDeviceIsOneShortLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "dummy";
    auto opens = [](const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        std::string error;
        return SdlAudio::Open(error, ClipBank::Global()) != nullptr;
    };
    // A working driver is opened first, so the failure that follows also shows that an earlier
    // success is not carried over.
    EXPECT_TRUE(opens("dummy"));
    EXPECT_FALSE(opens("no-such-driver"));

    // ALSA on a machine without a sound card prints its configuration errors unless told not to.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        // Each round starts from the silent backend, so the recorder's absence later can only mean
        // that this window opened a device.
        Audio::UseNullAudio();
        uint64_t cursor = 0;
        // This call moves the cursor past problems logged by earlier tests; the one at the end
        // then sees only new ones.
        Log::ProblemsSince(cursor);
        bool opened = false;
        ::testing::internal::CaptureStderr();
        {
            // The window also closes inside this block, so anything printed while shutting down is
            // captured too.
            FrontEndOptions o;
            o.window.hidden = true;
            GameWindow window(o);
            std::string error;
            EXPECT_TRUE(window.Open(error)) << error;
            opened = Audio::Recorder() == nullptr;
        }
        std::string said = ::testing::internal::GetCapturedStderr();
        // A machine with a sound card opens it and says nothing at all.
        EXPECT_EQ(said, opened ? "" : "brawlmore: no sound device; playing silent\n");
        EXPECT_TRUE(Log::ProblemsSince(cursor).empty()) << "the window shows no problem box";
    }
    // The driver is put back for the tests that follow, with dummy when none was set.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

} // namespace
} // namespace windowtest
