// Particle systems: playing, pausing, clearing on deactivation, restarting on reactivation, and drawing
// from their own generator only.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A particle system is played through its object's activation and its own Play, Pause and Stop,
// and judged by its particle count. SetUp changes the settings after the component was added, then
// toggles the object so that playback restarts with them.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        h.Launch();
        fx = h.GetScene().CreateObject("fx");
        ps = fx->AddComponent<ParticleSystem>();
        ps->burstCount = 5;
        ps->emissionRate = 60;
        ps->lifetime = 10;
        // playOnAwake was already acted on when it was added; start again with this burst.
        fx->SetActive(false);
        fx->SetActive(true);
    }
    Harness h;
    SceneObject* fx = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(Particles, PlaysOnActivationClearsOnDeactivationAndRestarts) {
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 5u) << "the burst";
    h.StepFrames(30);
    // Thirty frames at 60 particles a second add about 30 to the burst of 5, and none expire
    // within the 10 s lifetime.
    size_t grown = ps->ParticleCount();
    EXPECT_GT(grown, 30u);

    fx->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0u);
    // Must have no effect while the object is inactive.
    ps->Play();
    EXPECT_FALSE(ps->IsPlaying()) << "a hidden effect does not play";

    fx->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 5u) << "shown again: restarted from its burst";

    ps->playOnAwake = false;
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, PauseHoldsAndStopClears) {
    h.StepFrames(10);
    ps->Pause();
    std::vector<Vec3> before;
    for (const Particle& p : ps->Particles())
        before.push_back(p.position);
    h.StepFrames(10);
    ASSERT_EQ(ps->ParticleCount(), before.size());
    EXPECT_EQ(ps->Particles().back().position, before.back()) << "paused particles hold still";
    ps->Play();
    h.StepFrame();
    // About 15 particles were held by the pause. A restart would drop the count to the burst of 5,
    // so growth shows a true resume.
    EXPECT_GT(ps->ParticleCount(), before.size()) << "resumes without a new burst reset";
    ps->Stop(false);
    EXPECT_GT(ps->ParticleCount(), 0u);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(Particles, LeaveTheGameRandomSequenceAlone) {
    // A second generator with the same seed predicts the next global number. One draw by the
    // particle system would shift the sequence and break the match.
    Random expected(99);
    Random::Global().Seed(99);
    h.StepFrames(20);
    EXPECT_GT(ps->ParticleCount(), 5u);
    EXPECT_EQ(Random::Global().Next(), expected.Next());
}

} // namespace
