// The game's look as the window front end draws it: the unit poses of anim/UnitPoses.json per
// animation state, and the game's sprite names resolved to its drawings.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowTestSupport.h"
#include "battle/UnitPoses.h"
#include "engine/render/SpriteIcons.h"
#include "engine/render/UnitPose.h"

namespace windowtest {
namespace {

// The part's centre is its local origin carried through the part's matrix; the first part of the
// kind wins. When none matches, the failure is recorded without stopping the test, and the caller
// goes on with a zero vector.
Vec3 PartCentre(const std::vector<BodyPart>& parts, BodyPartKind kind) {
    for (const BodyPart& p : parts)
        if (p.kind == kind) return Vec3(p.local * Vec4(0, 0, 0, 1));
    ADD_FAILURE() << "no such part";
    return Vec3(0);
}
// Limb capsules hang along their local negative y, so half the capsule height down from the centre
// is the hand or foot end, wherever the pose has turned the limb. A missing part gives the origin
// and records no failure here.
Vec3 LimbEnd(const std::vector<BodyPart>& parts, BodyPartKind kind) {
    for (const BodyPart& p : parts)
        if (p.kind == kind) return Vec3(p.local * Vec4(0, -p.capsuleHeight * 0.5f, 0, 1));
    return Vec3(0);
}

// The poses are the ones the global test environment installs before the first test runs.
TEST(UnitPoses, StandingStatesKeepTheHeadUpAndUnknownOnesStandIdle) {
    for (const char* s : {"Idle", "Run", "Attack", "Shoot", "Win", "Taunt", "NoSuchState"}) {
        auto parts = UnitPose::Build(UnitPose::Angles(s, 0.3), false);
        EXPECT_GT(PartCentre(parts, BodyPartKind::Head).y, 0.75f) << s;
    }
    auto idle = UnitPose::Build(UnitPose::Angles("Idle", 0.3), false);
    auto unknown = UnitPose::Build(UnitPose::Angles("NoSuchState", 0.3), false);
    // Exact equality needs no tolerance: an unknown state falls back to the same pose at the same
    // time, so both go through identical arithmetic.
    EXPECT_EQ(PartCentre(idle, BodyPartKind::Head), PartCentre(unknown, BodyPartKind::Head));
}

TEST(UnitPoses, RunningSwingsTheLegsOppositeWays) {
    auto parts = UnitPose::Build(UnitPose::Angles("Run", 0.125), false);
    float left = LimbEnd(parts, BodyPartKind::LegLeft).z, right = LimbEnd(parts, BodyPartKind::LegRight).z;
    // The product of the two z values is negative only when the feet are on opposite sides of the
    // body; feet at 0.5 and -0.5 give -0.25. The lower bound of -1 catches legs flung absurdly
    // far.
    EXPECT_GT(left * right, -1.0f);
    EXPECT_LT(left * right, 0.0f) << "one foot forwards, one back";
    // A tiny swing would also give a negative product, so one foot must really leave the middle.
    EXPECT_GT(std::fabs(left), 0.1f);
}

TEST(UnitPoses, AttacksReachForwardsAtTheHitMoment) {
    for (const char* s : {"Attack", "Shoot", "Smash"}) {
        auto rest = UnitPose::Build(UnitPose::Angles("Idle", 0.5), false);
        auto hit = UnitPose::Build(UnitPose::Angles(s, 0.5), false);
        // Forward is positive z. Idle is sampled at the same 0.5, so the margin of 0.15 measures
        // the reach of the attack alone.
        EXPECT_GT(LimbEnd(hit, BodyPartKind::ArmRight).z, LimbEnd(rest, BodyPartKind::ArmRight).z + 0.15f)
            << s;
    }
}

TEST(UnitPoses, KnockBacksLeanBackAndTheDeadLieDown) {
    auto knocked = UnitPose::Build(UnitPose::Angles("KnockBack", 0.2), false);
    // With forward at positive z, a negative head z means the body leans back.
    EXPECT_LT(PartCentre(knocked, BodyPartKind::Head).z, -0.3f);
    for (const char* s : {"Die", "KnockBackDie"}) {
        UnitPoseAngles a = UnitPose::Angles(s, 1.0);
        auto dead = UnitPose::Build(a, false);
        // Standing states must keep the head above 0.75, so below 0.3 can't be a crouch.
        EXPECT_LT(PartCentre(dead, BodyPartKind::Head).y, 0.3f) << s;
        EXPECT_GT(a.darken, 0.3f) << s;
    }
}

TEST(UnitPoses, FlyingAwayTumblesAndWinningJumps) {
    auto flying = UnitPose::Build(UnitPose::Angles("FlyAway", 0.25), false);
    // Comparing part centres is enough here: the head drops below a leg only when the body has
    // turned over.
    EXPECT_LT(PartCentre(flying, BodyPartKind::Head).y, PartCentre(flying, BodyPartKind::LegLeft).y)
        << "upside down a quarter of the way";
    auto win = UnitPose::Build(UnitPose::Angles("Win", 0.25), false);
    EXPECT_GT(LimbEnd(win, BodyPartKind::LegLeft).y, 0.1f) << "off the ground";
    EXPECT_GT(LimbEnd(win, BodyPartKind::ArmLeft).y, PartCentre(win, BodyPartKind::Head).y) << "arms up";
}

TEST(UnitPoses, AMissingOrDamagedFileIsNamedInItsFault) {
    // The fault is matched as a substring of the error, so a case may quote only the telling part
    // of the message.
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {"{", "poses.json: not valid JSON"},
        {R"({"poses": {}})", "poses.json: wants a \"poses\" object"},
        {R"({"poses": {"A": {"elbow": [[0, 1]]}}})", "poses.json: pose \"A\" has an unknown channel \"elbow\""},
        {R"({"poses": {"A": {"lean": [[0, 1, "bounce"]]}}})", "an ease other than"},
        {R"({"poses": {"A": {"lean": [[1.5, 1]]}}})", "a key time outside 0..1"},
        {R"({"poses": {"A": {"like": "B"}, "B": {"like": "A"}}})", "is \"like\" itself"},
        {R"({"poses": {"A": {"lean": [[0, 1]]}}, "fallback": "Z"})", "\"fallback\" names no pose"},
    };
    for (const Case& c : cases) {
        auto set = UnitPoses::Parse(c.json, "poses.json");
        // Stops at once if the broken text is accepted, since the next line reads the error.
        ASSERT_FALSE(set) << c.json;
        EXPECT_NE(set.error().find(c.fault), std::string::npos) << set.error();
    }
    // B inherits the channels of A and replaces those it lists itself: lean stays 4 while bend
    // goes from 2 to 7. A single key at time 0 holds its value, so sampling at 0.5 returns it
    // exactly.
    auto like = UnitPoses::Parse(R"({"poses": {"A": {"lean": [[0, 4]], "bend": [[0, 2]]},
                                                "B": {"like": "A", "bend": [[0, 7]]}}})", "poses.json");
    ASSERT_TRUE(like) << like.error();
    EXPECT_EQ(like.value().clips.at("B").Evaluate(0.5).lean, 4.0f);
    EXPECT_EQ(like.value().clips.at("B").Evaluate(0.5).bend, 7.0f);
}

// --- sprites --------------------------------------------------------------------------------------

TEST(GameSprites, ResolvesTheGamesKindsOfNames) {
    struct Case {
        const char* sprite;
        const char* drawing;
        int number;
    };
    // Some names contain several known words, so these rows also pin which one wins: x3Gold is a
    // multiplier, not a coin, and Btn_Fight is play, not a plain button. A name without a digit
    // gives number 0, and an unknown name falls back to a panel.
    const Case cases[] = {
        {"", "rect", 0},
        {"goldIcon", "coin", 0},
        {"gemIcon", "gem", 0},
        {"bg_Gold", "panel", 0},
        {"bg_Weapon3", "panel", 3},
        {"img_DiceValue4", "dice", 4},
        {"btn_Close", "close", 0},
        {"Btn_Fight", "play", 0},
        {"sp_StateButton1", "button", 1},
        {"img_ProgressBar", "bar", 0},
        {"x3Gold", "multiplier", 3},
        {"lockIcon", "lock", 0},
        {"spriteItems_Ninja_2", "person", 2},
        {"icon_Sword", "sword", 0},
        {"refill", "ring", 0},
        {"emptyIcon", "empty", 0},
        {"zzz_unheard_of", "panel", 0},
    };
    for (const Case& c : cases) {
        SpriteLook look = SpriteIcons::Get().Resolve(c.sprite);
        EXPECT_EQ(look.drawing, c.drawing) << c.sprite;
        EXPECT_EQ(look.number, c.number) << c.sprite;
        // Catches a name that resolves to a drawing nobody registered.
        EXPECT_TRUE(SpriteIcons::Get().HasDrawing(look.drawing)) << c.sprite;
    }
    // Colour words tint panels; class names colour hero icons.
    EXPECT_GT(SpriteIcons::Get().Resolve("bg_Gold").accent.r,
              SpriteIcons::Get().Resolve("bg_Gold").accent.b + 0.3f);
    // Only the difference between the two classes is checked, so either colour may be retuned
    // freely.
    EXPECT_NE(SpriteIcons::Get().Resolve("icon_Ninja").accent,
              SpriteIcons::Get().Resolve("icon_Sumo").accent);
}

} // namespace
} // namespace windowtest
