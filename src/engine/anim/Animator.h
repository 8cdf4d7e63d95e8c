#pragma once
// Plays an AnimatorController on its object: parameters, the current state and its clip time,
// transitions, state hooks and clip events. Advanced by AnimationSystem in the animation phase.
//
// Lifecycle choices:
// - The first time the object is active, and on every reactivation, the animator restarts: default
//   state, default parameters, pending triggers dropped, and the default state's enter hooks run at the
//   start of its next advance. Deactivation runs no exit hooks (a unit pooled mid-attack lands no hit).
// - Parameter writes while the object is inactive are ignored (the restart would drop them anyway).
// - enabled = false alone holds the pose: time, state and parameters stay, writes are still taken,
//   and enabling again continues from there. (If the object is also deactivated and reactivated while
//   the component is off, the restart happens when the component is next enabled; only a
//   deactivation seen by an animation phase is noticed in that case.)
// - speed 0 or a frame of 0 seconds (time scale 0) freezes it: no transitions, hooks or events.
// - SetController restarts on the new controller without running the old state's exit hooks.
//
// One advance plays dt x speed x the state's speed x its speed parameter (negative counts as 0) and
// walks through the clip in time order: every clip event it crosses fires (each loop's, for looping
// clips), and the first transition that becomes possible is taken at its moment (any-state list first,
// then the state's, in listed order for equal moments). At most one transition a frame: the old
// state's exit hooks, then the new state's enter hooks, then the new state plays the rest of the
// frame from time 0, firing its events from 0 on. An event at the same moment as a transition fires
// first, except a looping clip's events at 0 of a loop the transition cuts off. After each hook or
// event the animator stops for this frame if its object went inactive, it was disabled, destroyed,
// restarted or given another controller.
//
// Property curves: with drivesProperties set, after each animation phase the animator drives the properties
// its controller animates on its object and the descendants the curves name (see AnimatorController.h). A
// target's rest is its local pose and Group opacity when first driven; from then on those properties belong
// to the animator, and the others stay free for code. A path that names no object is skipped.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimStateHook.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct AnimTraceEntry {
    enum class Kind { Trigger, Enter, Exit, Event };
    uint64_t frame = 0;
    Kind kind = Kind::Trigger;
    std::string name;
    // "trigger:Death", "enter:Die", "exit:Die", "event:FireBullet"
    std::string ToString() const;
};

class Animator : public Component {
public:
    static constexpr size_t kTraceCapacity = 1024;

    Animator() = default;
    explicit Animator(AnimatorController::Ptr controller);
    // Shares the controller and copies speed and drivesProperties; the copy starts fresh (state, parameters,
    // hooks, trace).
    Animator(const Animator& o);
    ~Animator() override;

    // Playback multiplier of the whole controller; 0 freezes.
    float speed = 1.0f;
    // Write the controller's property curves onto their targets every frame (see above).
    bool drivesProperties = false;
    // For tests and tools: every clip event, after the object's components got it.
    std::function<void(Animator&, std::string_view)> eventListener;

    void SetController(AnimatorController::Ptr controller);
    const AnimatorController::Ptr& Controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Empty without a controller.
    const std::string& CurrentStateName() const;
    int CurrentStateIndex() const { return state_; }
    bool IsInState(std::string_view name) const;
    // Within the current loop, 0..1; a non-looping clip holding at its end reads 1.
    double NormalizedTime() const;
    // Whole loops played in the current state (a finished non-looping clip counts 1).
    int Loops() const;
    // Seconds into the clip at the current normalised time.
    double ClipTime() const;
    // The current state's property curves sampled at ClipTime().
    AnimPose CurrentPose() const;
    // The same for a descendant target ("" is the animator's own object).
    AnimPose CurrentPose(std::string_view path) const;

    const std::deque<AnimTraceEntry>& Trace() const { return trace_; }
    std::vector<std::string> TraceText() const;
    void ClearTrace() { trace_.clear(); }

    // One hook object per hook descriptor per animator, made from the kind's factory when the animator
    // (re)starts; hook objects are kept across restarts until the controller or the kinds change.
    static void RegisterHookKind(std::string kind, AnimHookFactory factory);
    static void UnregisterHookKind(std::string_view kind);
    static void ClearHookKinds();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    // The animation phase's step; dt is the scaled frame time.
    void Advance(double dt);
    // Writes the current pose onto the targets; the animation phase calls it after Advance.
    void ApplyPose();
    void Restart();
    void BuildHooks();
    bool Accepts(std::string_view name, AnimParamType type, int& index) const;
    float Value(std::string_view name) const;
    double Rate(const AnimState& s) const;
    bool ConditionsHold(const AnimTransition& t) const;
    // The normalised time at which t may be taken within [from, to], or a negative number.
    double TransitionMoment(const AnimTransition& t, const AnimState& s, double from, double to) const;
    // True once a hook or event deactivated, disabled, destroyed or restarted this animator.
    bool Halted(uint64_t generation) const;
    bool TakeTransition(const AnimatorController& ctl, const AnimTransition& t, uint64_t generation);
    bool RunHooks(const AnimatorController& ctl, int state, bool enter, uint64_t generation);
    bool DeliverEvent(const std::string& name, uint64_t generation);
    void Record(AnimTraceEntry::Kind kind, std::string_view name);

    AnimatorController::Ptr controller_;
    std::vector<float> values_;
    int state_ = -1;
    double pos_ = 0; // normalised time since the state was entered; loops add whole numbers
    // The last clip event fired in this state: loop and index (index -1: none of that loop yet).
    int64_t eventLoop_ = 0;
    int eventIndex_ = -1;
    bool pendingEnter_ = false;
    bool needsRestart_ = true;
    bool live_ = false; // created on a scene object
    uint64_t generation_ = 0;
    std::vector<std::vector<std::shared_ptr<AnimStateHook>>> hooks_;
    AnimatorController::Ptr hooksFor_;
    uint64_t hooksVersion_ = 0;
    std::deque<AnimTraceEntry> trace_;

    struct PoseTarget {
        Ref<SceneObject> object;
        bool bound = false;
        Vec3 position{0.0f};
        Quat rotation = math::Identity();
        Vec3 scale{1.0f};
        float opacity = 1;
    };
    std::vector<PoseTarget> poseTargets_; // parallel to the controller's AnimatedTargets()
    AnimatorController::Ptr poseFor_;
};

} // namespace engine
