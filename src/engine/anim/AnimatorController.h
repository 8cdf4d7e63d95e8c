#pragma once
// An animation controller asset: parameters, states with their clips, transitions and state hooks.
// Shared by every Animator that plays it and never changed after loading.
//
// File format (assets/anim/<Name>.json; "comment" members are allowed in every object and ignored):
//
//   {
//     "defaultState": "Rest",                       // optional: the first state
//     "parameters": [
//       {"name": "Walk",     "type": "bool",    "default": false},
//       {"name": "Pace",     "type": "float",   "default": 1},
//       {"name": "Fall",     "type": "trigger"}
//     ],
//     "anyState": [                                 // checked before the current state's own list
//       {"to": "Down", "when": [{"trigger": "Fall"}], "canTransitionToSelf": true}
//     ],
//     "states": [
//       {
//         "name": "Swing", "length": 0.8,            // clip length in seconds, > 0
//         "loop": true,                              // default false: a clip that ends holds its last pose
//         "speed": 1,                                // base playback speed, default 1
//         "speedParam": "Pace",                      // optional float parameter multiplying the speed
//         "events": [{"time": 0.5, "name": "Release"}],              // normalised time 0..1
//         "hooks": [{"type": "Notify", "code": 0}],                 // kind + one integer member + "text"
//         "transitions": [
//           {"to": "Swing", "exitTime": 1, "when": [{"bool": "Swing", "is": true}]}
//         ],
//         "curves": {                                // optional, for UI: [seconds, value] keys, linear
//           "offset": [[0, [0, -200, 0]], [0.3, [0, 0, 0]]],
//           "scale": [[0, [1, 1, 1]]], "rotationZ": [[0, 0]], "opacity": [[0, 0], [0.3, 1]],
//           "paths": {"Card/Icon": {"scale": [[0, [0, 0, 1]]]}}  // the same tracks for descendants
//         }
//       }
//     ]
//   }
//
// Conditions (all of a transition's must hold): {"trigger": T}; {"bool": B, "is": true|false} ("is"
// defaults to true); {"float": F, "greater": x} / {"less": x} / {"equals": n} (equals compares within
// 1e-4, for whole-number modes kept in floats). A trigger condition consumes the trigger when its
// transition is taken.
// exitTime (normalised, > 0): a non-looping clip may take the transition once its time is at or past
// min(exitTime, 1); a looping clip at each loop's crossing of exitTime when exitTime <= 1, or only once
// at that total when it is above 1. Without exitTime the transition is taken as soon as its conditions
// hold. canTransitionToSelf (any-state transitions only, default false): whether the transition may
// re-enter the current state; leave it false on bool-driven transitions or they re-enter every frame.
// Curves: offset adds to the target's resting local position, scale multiplies its resting scale,
// rotationZ (degrees) turns it from its resting rotation, opacity sets its Group's opacity (a target
// without a Group ignores that track). A target is the animator's object or, under "paths", a
// descendant named by its '/'-separated path. The Animator drives a target's animated properties every
// frame; a state that does not animate one of them puts it back at rest.
// Hooks: "type" names the kind the game registered (Animator::RegisterHookKind); at most one other
// integer member is carried as the hook's value, with its member name; "text" is an optional string.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Result.h"

namespace engine {

enum class AnimParamType { Trigger, Bool, Float };
// "trigger", "bool" or "float", for messages.
const char* AnimParamTypeName(AnimParamType t);

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0; // bools and triggers as 0 or 1
};

enum class AnimConditionKind { Trigger, BoolIs, FloatGreater, FloatLess, FloatEquals };

struct AnimCondition {
    AnimConditionKind kind = AnimConditionKind::Trigger;
    int param = -1;
    float value = 0; // BoolIs: 0 or 1
};

struct AnimTransition {
    int to = -1;
    std::vector<AnimCondition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;
};

// A state hook as the asset names it; the game's registered factory turns it into a hook object.
struct HookDesc {
    std::string kind;
    std::string valueName; // e.g. "funcIndex"; empty when the hook carries no number
    int value = 0;
    std::string text;
};

struct ClipEvent {
    float time = 0; // normalised
    std::string name;
};

template <class T> struct Keyframe {
    float time = 0; // seconds into the clip
    T value{};
};

struct PropertyCurves {
    std::vector<Keyframe<glm::vec3>> offset;
    std::vector<Keyframe<glm::vec3>> scale;
    std::vector<Keyframe<float>> rotationZ; // degrees
    std::vector<Keyframe<float>> opacity;
    bool Empty() const { return offset.empty() && scale.empty() && rotationZ.empty() && opacity.empty(); }
};

// The sampled property tracks of the current state; tracks a state does not animate keep these values.
struct AnimPose {
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
    float rotationZ = 0;
    float opacity = 1;
    bool hasOffset = false;
    bool hasScale = false;
    bool hasRotationZ = false;
    bool hasOpacity = false;
};

struct PathCurves {
    std::string path; // '/'-separated names below the animator's object
    PropertyCurves curves;
};

AnimPose SampleCurves(const PropertyCurves& curves, double seconds);

struct AnimState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    int speedParam = -1;
    std::vector<ClipEvent> events; // sorted by time, file order among equal times
    std::vector<HookDesc> hooks;
    std::vector<AnimTransition> transitions;
    PropertyCurves curves;
    std::vector<PathCurves> paths; // by path, in file order

    AnimPose Sample(double seconds) const { return SampleCurves(curves, seconds); }
    // Null when the state does not animate that path ("" is the animator's own object).
    const PropertyCurves* CurvesFor(std::string_view path) const;
};

// Which properties of a target any state animates.
struct AnimatedTarget {
    std::string path; // "" for the animator's own object
    bool offset = false, scale = false, rotationZ = false, opacity = false;
};

class AnimatorController {
public:
    using Ptr = std::shared_ptr<const AnimatorController>;

    // Errors name the file and the member: "anim/Unit.json: states[3].transitions[0].to: unknown state 'Rn'".
    static Result<Ptr> Parse(std::string_view json, const std::string& fileName);
    // By asset name ("anim/Unit"), read once and then shared from the cache. Failures are not cached.
    static Result<Ptr> Load(std::string_view assetName);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::vector<AnimParam>& Parameters() const { return params_; }
    const std::vector<AnimState>& States() const { return states_; }
    const std::vector<AnimTransition>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }
    // Every target some state animates, the animator's own object first when it is one.
    const std::vector<AnimatedTarget>& AnimatedTargets() const { return targets_; }
    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    friend class ControllerParser;

    std::string name_;
    std::vector<AnimParam> params_;
    std::vector<AnimState> states_;
    std::vector<AnimTransition> anyState_;
    int defaultState_ = 0;
    std::vector<AnimatedTarget> targets_;
};

} // namespace engine
