// The clip bank a worker fills while the main thread reads, and the WAVE image the mixer loads.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "engine/audio/ClipBank.h"
#include "engine/audio/WavFile.h"

namespace {

using engine::ClipBank;
using engine::PcmClip;

// The samples vector holds frames times channels values, so Clip(40, 2) stores 80 samples yet
// counts as 40 frames. At 8000 frames a second, Clip(8000) lasts exactly the 1.0 second expected
// below.
PcmClip Clip(int frames, int channels = 1) {
    PcmClip c;
    c.sampleRate = 8000;
    c.channels = channels;
    c.samples.assign(static_cast<size_t>(frames * channels), 100);
    return c;
}

TEST(ClipBank, AnnouncedClipsAreKnownAtOnceAndReadyWhenTheWorkerHasMadeThem) {
    ClipBank bank;
    std::mutex gate;
    gate.lock();
    // The maker of "held" blocks on gate, which this thread already owns, so that clip cannot be
    // ready at the checks below. The gate must be unlocked before WaitUntilMade, or the wait would
    // never end.
    bank.MakeInBackground({{"first", [] { return Clip(80); }}, {"held", [&gate] {
                                                                    std::lock_guard hold(gate);
                                                                    return Clip(8000);
                                                                }}});
    EXPECT_TRUE(bank.Knows("first"));
    EXPECT_TRUE(bank.Knows("held"));
    EXPECT_FALSE(bank.Ready("held"));
    EXPECT_FALSE(bank.Knows("other"));
    EXPECT_EQ(bank.Get("other"), nullptr);
    gate.unlock();
    bank.WaitUntilMade();
    ASSERT_TRUE(bank.Ready("first"));
    EXPECT_DOUBLE_EQ(bank.Get("held")->Seconds(), 1.0);
    bank.Put("first", Clip(40, 2));
    EXPECT_EQ(bank.Get("first")->Frames(), 40u);
    bank.Clear();
    EXPECT_TRUE(bank.Names().empty());
}

TEST(WavFile, AHeaderThePlayersRead) {
    const std::vector<uint8_t> wav = engine::WavFile::Encode(Clip(10, 2));
    ASSERT_EQ(wav.size(), 44u + 10u * 2u * 2u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 2);                   // channels
    // The rate is stored low byte first: 8000 is 64 + 31 * 256. The shift binds tighter than the
    // or, so no parentheses are needed.
    EXPECT_EQ(wav[24] | wav[25] << 8, 8000); // sample rate
    EXPECT_EQ(wav[34], 16);                  // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // Sample value 100 fits in the low byte, which comes first.
    EXPECT_EQ(wav[44], 100);
}

} // namespace
