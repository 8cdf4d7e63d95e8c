#pragma once
// Keyframed body poses: the joint angles of a body as channels of keys over a clip's normalised time,
// grouped in named clips. The game fills a set from its data and installs it; the renderer asks it
// for the pose of a clip name at a time.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Joint angles in degrees; positive pitch swings a limb forwards (+z), positive spread outwards.
struct UnitPoseAngles {
    float lift = 0;             // of the whole body, in body heights
    float lean = 0;             // about the right axis through the feet; positive forwards
    float tumble = 0;           // about the right axis through the body's middle (flying away)
    float yaw = 0;              // about the up axis
    float twist = 0;            // of the upper body about the up axis
    float bend = 0;             // of the upper body forwards at the hips
    float armPitch[2] = {0, 0}; // [0] left, [1] right: 0 hanging, 90 pointing forwards, 180 overhead
    float armSpread[2] = {8, 8};
    float legPitch[2] = {0, 0};
    float legSpread[2] = {0, 0};
    float squash = 1; // vertical scale
    float darken = 0; // 0..1: dead units fade towards grey
};

// The animatable members of UnitPoseAngles, each a keyframed channel of a pose clip.
enum class PoseChannel : uint8_t {
    Lift,
    Lean,
    Tumble,
    Yaw,
    Twist,
    Bend,
    ArmPitchLeft,
    ArmPitchRight,
    ArmSpreadLeft,
    ArmSpreadRight,
    LegPitchLeft,
    LegPitchRight,
    LegSpreadLeft,
    LegSpreadRight,
    Squash,
    Darken,
};
inline constexpr int kPoseChannelCount = 16;

// How a segment runs from the key before to its own key: sineOut starts fast and settles (a sine's
// rise from 0 to its peak), sineIn starts slow (its fall back); two of them make a sine wave exactly.
enum class PoseEase : uint8_t { Linear, Smooth, SineIn, SineOut };

struct PoseKey {
    float time = 0; // normalised clip time, 0..1, not decreasing along a channel
    float value = 0;
    PoseEase ease = PoseEase::Linear; // of the segment arriving at this key
};

struct PoseClip {
    // A channel without keys keeps its UnitPoseAngles default; before the first key and after the last
    // the channel holds that key's value.
    std::array<std::vector<PoseKey>, kPoseChannelCount> channels;
    UnitPoseAngles Evaluate(double normalizedTime) const;
};

struct PoseSet {
    std::map<std::string, PoseClip, std::less<>> clips;
    std::string fallback; // the clip of names the set does not hold; empty: the neutral pose
};

class BodyPoses {
public:
    // "lift", "armPitchLeft", ...: the file names of the channels.
    static std::string_view ChannelName(PoseChannel channel);
    static std::optional<PoseChannel> ChannelNamed(std::string_view name);
    static float ChannelDefault(PoseChannel channel);
    // The set Angles reads; null (the start) poses every unit neutral.
    static void Install(std::shared_ptr<const PoseSet> poses);
    static std::shared_ptr<const PoseSet> Installed();
    // The clip of that name in the installed set, else its fallback, else the neutral pose.
    static UnitPoseAngles Angles(std::string_view clip, double normalizedTime);
};

} // namespace engine
