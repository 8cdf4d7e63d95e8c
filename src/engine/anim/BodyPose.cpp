/*
 * Turns a clip name and a normalised time into the joint angles of a body. Each channel's keys are
 * sampled on their own and written to the UnitPoseAngles member that one table pairs with the
 * channel's number; names and defaults come through the same table. The installed set is a shared
 * pointer behind a mutex: a reader copies the pointer and samples without the lock, so a set
 * replaced meanwhile lives until that reader is done.
 */
#include "engine/anim/BodyPose.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Math.h"

namespace engine {

namespace {

float Ease(PoseEase ease, float x) {
    switch (ease) {
    case PoseEase::Linear:
        return x;
    case PoseEase::Smooth:
        return x * x * (3.0f - 2.0f * x);
    case PoseEase::SineIn:
        return 1.0f - std::cos(0.5f * math::kPi * x);
    case PoseEase::SineOut:
        return std::sin(0.5f * math::kPi * x);
    }
    return x;
}

// Keys must be in time order. The ease is that of the later key: from (0, 0) to (0.5, 90, Smooth),
// t = 0.25 gives x = 0.5, eased 0.5, so 45; with SineOut it is about 63.6.
float Sample(const std::vector<PoseKey>& keys, float t, float fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // With the ends handled above, t lies strictly between the first and last times, so both next
    // and the key before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const PoseKey& k) { return x < k.time; });
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * Ease(b.ease, (t - a.time) / span);
}

struct ChannelInfo {
    const char* name;
    float UnitPoseAngles::*scalar; // or one side of a pair
    float (UnitPoseAngles::*pair)[2];
    int side;
};

// Indexed by the PoseChannel value, so the rows must keep the enum's order. Exactly one of the two
// member pointers is set in a row; Member relies on that.
const ChannelInfo kChannels[kPoseChannelCount] = {
    {"lift", &UnitPoseAngles::lift, nullptr, 0},
    {"lean", &UnitPoseAngles::lean, nullptr, 0},
    {"tumble", &UnitPoseAngles::tumble, nullptr, 0},
    {"yaw", &UnitPoseAngles::yaw, nullptr, 0},
    {"twist", &UnitPoseAngles::twist, nullptr, 0},
    {"bend", &UnitPoseAngles::bend, nullptr, 0},
    {"armPitchLeft", nullptr, &UnitPoseAngles::armPitch, 0},
    {"armPitchRight", nullptr, &UnitPoseAngles::armPitch, 1},
    {"armSpreadLeft", nullptr, &UnitPoseAngles::armSpread, 0},
    {"armSpreadRight", nullptr, &UnitPoseAngles::armSpread, 1},
    {"legPitchLeft", nullptr, &UnitPoseAngles::legPitch, 0},
    {"legPitchRight", nullptr, &UnitPoseAngles::legPitch, 1},
    {"legSpreadLeft", nullptr, &UnitPoseAngles::legSpread, 0},
    {"legSpreadRight", nullptr, &UnitPoseAngles::legSpread, 1},
    {"squash", &UnitPoseAngles::squash, nullptr, 0},
    {"darken", &UnitPoseAngles::darken, nullptr, 0},
};

float& Member(UnitPoseAngles& p, int channel) {
    const ChannelInfo& c = kChannels[channel];
    return c.scalar ? p.*c.scalar : (p.*c.pair)[c.side];
}

std::mutex g_posesMutex;
std::shared_ptr<const PoseSet> g_poses;

} // namespace

UnitPoseAngles PoseClip::Evaluate(double normalizedTime) const {
    UnitPoseAngles p;
    const float t = math::Clamp01(static_cast<float>(normalizedTime));
    for (int c = 0; c < kPoseChannelCount; ++c) {
        float& m = Member(p, c);
        // m still holds its default here and serves as the fallback, so an arm spread without keys
        // stays at 8.
        m = Sample(channels[c], t, m);
    }
    return p;
}

std::string_view BodyPoses::ChannelName(PoseChannel channel) {
    return kChannels[static_cast<int>(channel)].name;
}

std::optional<PoseChannel> BodyPoses::ChannelNamed(std::string_view name) {
    for (int c = 0; c < kPoseChannelCount; ++c)
        if (name == kChannels[c].name) return static_cast<PoseChannel>(c);
    return std::nullopt;
}

float BodyPoses::ChannelDefault(PoseChannel channel) {
    UnitPoseAngles p;
    return Member(p, static_cast<int>(channel));
}

void BodyPoses::Install(std::shared_ptr<const PoseSet> poses) {
    std::lock_guard lock(g_posesMutex);
    g_poses = std::move(poses);
}

std::shared_ptr<const PoseSet> BodyPoses::Installed() {
    std::lock_guard lock(g_posesMutex);
    return g_poses;
}

UnitPoseAngles BodyPoses::Angles(std::string_view clip, double normalizedTime) {
    const std::shared_ptr<const PoseSet> set = Installed();
    if (!set) return {};
    auto it = set->clips.find(clip);
    // An unknown clip name gets a second lookup under the fallback name; if that fails too, the
    // neutral pose is returned.
    if (it == set->clips.end()) it = set->clips.find(set->fallback);
    if (it == set->clips.end()) return {};
    return it->second.Evaluate(normalizedTime);
}

} // namespace engine
