// The dice fixture: preset orientations land on their face, a tilted die still reads its top face,
// and a thousand seeded throws settle in time with fair faces.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/physics/DiceKit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A die is thrown onto a table, stepped until it rests and read through the markers on its faces.
// Settle advances physics alone and reports whether the die came to rest, and ReadFace then finds
// the upper face using a mask for the marker layer. The die must be built with the same layer that
// the mask selects, or no face can be read.
constexpr int kMarkerLayer = 8;
const uint32_t kMarkers = Physics::LayerBit(kMarkerLayer);

class DiceKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Launch();
        DiceKit::BuildTable(h.GetScene());
        DieOptions options;
        options.markerLayer = kMarkerLayer;
        die = DiceKit::BuildDie(h.GetScene(), options);
    }

    // Steps until the die has been still for five steps or two seconds have passed.
    bool Settle() {
        int quiet = 0;
        for (int step = 0; step < 100; ++step) {
            h.StepPhysicsOnly(1);
            // Any moving step resets the count, so a die that pauses for a moment on an edge is
            // not taken as landed.
            quiet = DiceKit::IsResting(*die) ? quiet + 1 : 0;
            if (quiet >= 5) return true;
        }
        return false;
    }

    Harness h;
    RigidBody* die = nullptr;
};

TEST_F(DiceKitTest, PresetOrientationsLandOnTheirFace) {
    struct Case {
        Vec3 euler;
        int face;
    };
    // Opposite orientations give faces that add up to seven: no turn reads 4, and half a turn
    // about x reads 3.
    const Case cases[] = {{{0, 0, 0}, 4},   {{270, 90, 0}, 5}, {{0, 180, 270}, 6},
                          {{180, 0, 0}, 3}, {{90, 0, 0}, 2},   {{0, 0, 90}, 1}};
    for (const Case& c : cases) {
        DieThrow t;
        t.eulerDegrees = c.euler;
        DiceKit::Throw(*die, t);
        EXPECT_TRUE(Settle());
        EXPECT_EQ(DiceKit::ReadFace(*die, kMarkers), c.face)
            << c.euler.x << " " << c.euler.y << " " << c.euler.z;
        EXPECT_NEAR(die->Position().y, 0.5f, 0.02f) << "no tunnelling at 60 units a second";
    }
}

TEST_F(DiceKitTest, TiltedDieStillReadsItsTopFace) {
    // Kinematic, so the die keeps the pose it is given and needs no settling.
    die->SetKinematic(true);
    for (float tilt : {0.0f, 20.0f, 40.0f, -40.0f}) {
        die->SetPosition({1, 0.8f, 1});
        die->SetRotation(math::Euler(tilt, 30, 0));
        EXPECT_EQ(DiceKit::ReadFace(*die, kMarkers), 4) << tilt;
    }
    // Beyond 45 degrees the die is closer to the 90 degree preset, which reads 2.
    die->SetRotation(math::Euler(50, 0, 0));
    EXPECT_EQ(DiceKit::ReadFace(*die, kMarkers), 2) << "past 45 degrees the next face is on top";
    EXPECT_EQ(DiceKit::ReadFace(*die, Physics::LayerBit(0)), 0)
        << "the table and the die's own box carry no tag";
}

TEST_F(DiceKitTest, ThousandSeededThrowsSettleWithinTwoSecondsOnFairFaces) {
    // A fixed seed repeats the same throws on each run, so the limits below do not fail by chance.
    Random::Global().Seed(2024);
    // Indexed by face value, which leaves slot 0 unused. The asserts in the loop keep the index
    // between 1 and 6.
    std::array<int, 7> faces{};
    int rested = 0;
    const int throws = 1000;
    for (int i = 0; i < throws; ++i) {
        DiceKit::Throw(*die, DiceKit::RandomThrow(Random::Global(), {0, 4, 0}));
        if (Settle()) ++rested;
        const int face = DiceKit::ReadFace(*die, kMarkers);
        ASSERT_GE(face, 1) << "throw " << i;
        ASSERT_LE(face, 6) << "throw " << i;
        ++faces[static_cast<size_t>(face)];
    }
    std::printf("dice: %d/%d at rest within 2 s; faces", rested, throws);
    for (int f = 1; f <= 6; ++f)
        std::printf(" %d:%d", f, faces[static_cast<size_t>(f)]);
    std::printf("\n");
    // Up to ten throws may still be moving when their time runs out.
    EXPECT_GE(rested, 990);
    for (int f = 1; f <= 6; ++f) {
        // A fair die gives about 167 of each face in 1000 throws, with a standard deviation near
        // 12, so 120 to 210 leaves more than three deviations on both sides.
        EXPECT_GE(faces[static_cast<size_t>(f)], 120) << "face " << f;
        EXPECT_LE(faces[static_cast<size_t>(f)], 210) << "face " << f;
    }
}

} // namespace
