/*
 * Runs one controller's state machine over time and applies the result to scene objects. Restart
 * loads default parameter values and the default state; setters then write into values_, and
 * Advance reads them to choose transitions while it plays the clip, firing events and hooks in
 * time order. Those callbacks run game code that can disable, restart or destroy the animator, so
 * a step carries the generation_ it began with and gives up once Halted says so. ApplyPose comes
 * afterwards and draws whatever state and time Advance left.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Group.h"

namespace engine {

namespace {

// Normalised-time slack, so 10 frames of 0.1 reach 1.0.
constexpr double kEps = 1e-9;
// A runaway speed must not hang the frame.
constexpr int kMaxStepsPerFrame = 100000;

// The version counts changes to the kinds. It starts at 1 while an animator's hooksVersion_ starts
// at 0, so a new animator never takes its empty hook list for an up-to-date one.
struct HookRegistry {
    std::map<std::string, AnimHookFactory, std::less<>> kinds;
    uint64_t version = 1;
};

HookRegistry& Registry() {
    static HookRegistry registry;
    return registry;
}

void WarnOnce(const std::string& text) {
    static std::set<std::string> warned;
    if (warned.insert(text).second) Log::Warning(text);
}

} // namespace

std::string AnimTraceEntry::ToString() const {
    switch (kind) {
    case Kind::Trigger:
        return "trigger:" + name;
    case Kind::Enter:
        return "enter:" + name;
    case Kind::Exit:
        return "exit:" + name;
    case Kind::Event:
        return "event:" + name;
    }
    return name;
}

Animator::Animator(AnimatorController::Ptr controller) : controller_(std::move(controller)) {}

Animator::Animator(const Animator& o)
    : Component(o), speed(o.speed), drivesProperties(o.drivesProperties), controller_(o.controller_) {}

Animator::~Animator() = default;

// Raising the version does not touch running animators: they keep their present hooks until their
// next Restart, where BuildHooks sees the mismatch. Registering a kind again replaces its factory.
void Animator::RegisterHookKind(std::string kind, AnimHookFactory factory) {
    Registry().kinds[std::move(kind)] = std::move(factory);
    ++Registry().version;
}

void Animator::UnregisterHookKind(std::string_view kind) {
    auto& kinds = Registry().kinds;
    if (auto it = kinds.find(kind); it != kinds.end()) kinds.erase(it);
    ++Registry().version;
}

void Animator::ClearHookKinds() {
    Registry().kinds.clear();
    ++Registry().version;
}

void Animator::SetController(AnimatorController::Ptr controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    if (live_ && Owner().ActiveInHierarchy()) {
        Restart();
    } else {
        needsRestart_ = true;
    }
}

void Animator::OnCreate() {
    live_ = true;
    Restart();
}

void Animator::OnEnable() {
    if (needsRestart_) Restart();
    auto& system = Owner().GetScene()->GetEngine().System<AnimationSystem>();
    system.Register(*this);
}

void Animator::OnDisable() {
    Scene* scene = Owner().GetScene();
    AnimationSystem* system = scene ? scene->GetEngine().FindSystem<AnimationSystem>() : nullptr;
    if (system) system->Unregister(*this);
    if (!Owner().ActiveInHierarchy()) {
        needsRestart_ = true;
    } else if (system) {
        // Held by enabled = false; a later deactivation must still restart it.
        system->Hold(*this);
    }
}

// Bumping generation_ is what tells a step in progress, several calls up the stack, that its state
// is no longer valid. Without a controller state_ stays -1, which the playback and query methods
// treat as nothing to play.
void Animator::Restart() {
    ++generation_;
    needsRestart_ = false;
    pendingEnter_ = false;
    values_.clear();
    state_ = -1;
    pos_ = 0;
    eventLoop_ = 0;
    eventIndex_ = -1;
    if (!controller_) return;
    for (const AnimParam& p : controller_->Parameters())
        values_.push_back(p.type == AnimParamType::Trigger ? 0.0f : p.defaultValue);
    state_ = controller_->DefaultState();
    pendingEnter_ = true;
    BuildHooks();
}

void Animator::BuildHooks() {
    const HookRegistry& registry = Registry();
    if (hooksFor_ == controller_ && hooksVersion_ == registry.version) return;
    hooks_.clear();
    hooksFor_ = controller_;
    hooksVersion_ = registry.version;
    if (!controller_) return;
    for (const AnimState& s : controller_->States()) {
        auto& list = hooks_.emplace_back();
        for (const HookDesc& d : s.hooks) {
            auto it = registry.kinds.find(d.kind);
            if (it == registry.kinds.end()) {
                WarnOnce("animator: no hook kind '" + d.kind + "' is registered (" + controller_->Name() +
                         ", state '" + s.name + "'); the hook is ignored");
                // The null entry keeps the list parallel to the state's hook descriptors, which
                // RunHooks pairs by index.
                list.push_back(nullptr);
            } else {
                list.push_back(std::shared_ptr<AnimStateHook>(it->second(d)));
            }
        }
    }
}

// Gate for the parameter writes. An inactive object is refused silently, a wrong name or type with
// a warning. The last check keeps the index inside values_.
bool Animator::Accepts(std::string_view name, AnimParamType type, int& index) const {
    if (!controller_ || !live_ || !Owner().ActiveInHierarchy()) return false;
    index = controller_->FindParameter(name);
    if (index < 0 || controller_->Parameters()[index].type != type) {
        WarnOnce("animator: " + controller_->Name() + " has no " + AnimParamTypeName(type) + " parameter '" +
                 std::string(name) + "'");
        return false;
    }
    return static_cast<size_t>(index) < values_.size();
}

void Animator::SetTrigger(std::string_view name) {
    int i = 0;
    if (!Accepts(name, AnimParamType::Trigger, i)) return;
    values_[i] = 1;
    Record(AnimTraceEntry::Kind::Trigger, name);
}

void Animator::ResetTrigger(std::string_view name) {
    int i = 0;
    if (Accepts(name, AnimParamType::Trigger, i)) values_[i] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = 0;
    if (Accepts(name, AnimParamType::Bool, i)) values_[i] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = 0;
    if (Accepts(name, AnimParamType::Float, i)) values_[i] = value;
}

float Animator::Value(std::string_view name) const {
    if (!controller_) return 0;
    int i = controller_->FindParameter(name);
    return i >= 0 && static_cast<size_t>(i) < values_.size() ? values_[i] : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Value(name) != 0;
}
bool Animator::GetBool(std::string_view name) const {
    return Value(name) != 0;
}
float Animator::GetFloat(std::string_view name) const {
    return Value(name);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->States()[state_].name : none;
}

bool Animator::IsInState(std::string_view name) const {
    return state_ >= 0 && CurrentStateName() == name;
}

double Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    if (!controller_->States()[state_].loop) return std::min(pos_, 1.0);
    return pos_ - std::floor(pos_);
}

int Animator::Loops() const {
    return static_cast<int>(std::floor(pos_));
}

double Animator::ClipTime() const {
    if (!controller_ || state_ < 0) return 0;
    return NormalizedTime() * controller_->States()[state_].length;
}

AnimPose Animator::CurrentPose() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->States()[state_].Sample(ClipTime());
}

AnimPose Animator::CurrentPose(std::string_view path) const {
    if (!controller_ || state_ < 0) return {};
    const PropertyCurves* c = controller_->States()[state_].CurvesFor(path);
    return c ? SampleCurves(*c, ClipTime()) : AnimPose{};
}

// Writes rest combined with pose, never current value combined with pose, so repeated frames do
// not add up: a rest x of 2 with an offset of 0.5 gives 2.5 on each call.
void Animator::ApplyPose() {
    if (!drivesProperties || !controller_ || state_ < 0) return;
    const auto& targets = controller_->AnimatedTargets();
    if (targets.empty()) return;
    if (poseFor_ != controller_) {
        poseTargets_.assign(targets.size(), PoseTarget{});
        poseFor_ = controller_;
    }
    const AnimState& s = controller_->States()[state_];
    const double t = ClipTime();
    for (size_t i = 0; i < targets.size(); ++i) {
        const AnimatedTarget& what = targets[i];
        PoseTarget& pt = poseTargets_[i];
        SceneObject* o = pt.object.Get();
        // Binding is retried on each call until the path resolves, and done again if the bound
        // object is gone; the rest then comes from the object found now.
        if (!pt.bound || !o) {
            o = what.path.empty() ? &Owner() : Owner().FindChild(what.path);
            if (!o) continue;
            pt.object = Ref<SceneObject>(*o);
            pt.bound = true;
            pt.position = o->transform().LocalPosition();
            pt.rotation = o->transform().LocalRotation();
            pt.scale = o->transform().LocalScale();
            if (auto* g = o->GetComponent<Group>()) pt.opacity = g->opacity;
        }
        const PropertyCurves* c = s.CurvesFor(what.path);
        // A target this state has no curves for is still written, from a default AnimPose, so the
        // previous state's last pose is not left on it.
        AnimPose pose = c ? SampleCurves(*c, t) : AnimPose{};
        Transform& tf = o->transform();
        if (what.offset) tf.SetLocalPosition(pt.position + pose.offset);
        if (what.scale) tf.SetLocalScale(pt.scale * pose.scale);
        if (what.rotationZ) tf.SetLocalRotation(pt.rotation * math::AngleAxis(pose.rotationZ, {0, 0, 1}));
        if (what.opacity) {
            if (auto* g = o->GetComponent<Group>()) g->opacity = pt.opacity * pose.opacity;
        }
    }
}

std::vector<std::string> Animator::TraceText() const {
    std::vector<std::string> out;
    out.reserve(trace_.size());
    for (const auto& e : trace_)
        out.push_back(e.ToString());
    return out;
}

void Animator::Record(AnimTraceEntry::Kind kind, std::string_view name) {
    trace_.push_back({Engine::HasCurrent() ? Time::FrameCount() : 0, kind, std::string(name)});
    if (trace_.size() > kTraceCapacity) trace_.pop_front();
}

// Clip lengths per frame second: speed 1, state speed 2 and a length of 0.5 s give 4. A zero or
// negative product returns 0, which holds the position while transitions are still checked.
double Animator::Rate(const AnimState& s) const {
    double r = static_cast<double>(speed) * s.speed;
    if (s.speedParam >= 0 && static_cast<size_t>(s.speedParam) < values_.size()) r *= values_[s.speedParam];
    return r > 0 ? r / s.length : 0.0;
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        float v = static_cast<size_t>(c.param) < values_.size() ? values_[c.param] : 0.0f;
        bool ok = false;
        switch (c.kind) {
        case AnimConditionKind::Trigger:
            ok = v != 0;
            break;
        case AnimConditionKind::BoolIs:
            ok = (v != 0) == (c.value != 0);
            break;
        case AnimConditionKind::FloatGreater:
            ok = v > c.value;
            break;
        case AnimConditionKind::FloatLess:
            ok = v < c.value;
            break;
        case AnimConditionKind::FloatEquals:
            ok = std::fabs(v - c.value) < 1e-4f;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

double Animator::TransitionMoment(const AnimTransition& t, const AnimState& s, double from, double to) const {
    if (!t.exitTime) return from;
    double e = *t.exitTime;
    // A clip that holds at its end stays past its exit time, so the transition remains open for
    // conditions that come true later. Capping e at 1 keeps a larger exit time reachable.
    if (!s.loop) {
        e = std::min(e, 1.0);
        if (from >= e - kEps) return from;
        return to >= e - kEps ? e : -1.0;
    }
    // Beyond 1 the exit time names one moment, not one per loop: 2.5 is offered in the frame that
    // crosses it and afterwards no more.
    if (e > 1.0) return from <= e + kEps && to >= e - kEps ? std::max(from, e) : -1.0;
    // Each loop's crossing of e; one reached exactly last frame still counts.
    double m = std::max(0.0, std::ceil(from - e - kEps)) + e;
    // With e 0.75 and from 1.3, ceil(0.55) is 1 and m is 1.75, taken if to gets that far; from 0.2
    // gives 0.75.
    return m <= to + kEps ? std::max(from, m) : -1.0;
}

bool Animator::Halted(uint64_t generation) const {
    return !IsAlive() || generation != generation_ || !IsActiveAndEnabled() || !Owner().ActiveInHierarchy();
}

bool Animator::RunHooks(const AnimatorController& ctl, int state, bool enter, uint64_t generation) {
    if (static_cast<size_t>(state) >= hooks_.size()) return true;
    const auto& descs = ctl.States()[state].hooks;
    // A hook may swap the controller and so rebuild hooks_; hold the list being walked.
    auto list = hooks_[state];
    for (size_t j = 0; j < list.size() && j < descs.size(); ++j) {
        if (!list[j]) continue;
        if (enter) {
            list[j]->OnStateEnter(*this, descs[j]);
        } else {
            list[j]->OnStateExit(*this, descs[j]);
        }
        if (Halted(generation)) return false;
    }
    return true;
}

bool Animator::TakeTransition(const AnimatorController& ctl, const AnimTransition& t, uint64_t generation) {
    // Triggers are consumed before the hooks run, so one that a hook sets again survives for a
    // later transition. Those not named in t's conditions stay set.
    for (const AnimCondition& c : t.conditions) {
        if (c.kind == AnimConditionKind::Trigger) values_[c.param] = 0;
    }
    Record(AnimTraceEntry::Kind::Exit, ctl.States()[state_].name);
    if (!RunHooks(ctl, state_, false, generation)) return false;
    // Changed after the exit hooks, which therefore still see the old state and its time.
    state_ = t.to;
    pos_ = 0;
    eventLoop_ = 0;
    eventIndex_ = -1;
    Record(AnimTraceEntry::Kind::Enter, ctl.States()[state_].name);
    return RunHooks(ctl, state_, true, generation);
}

bool Animator::DeliverEvent(const std::string& name, uint64_t generation) {
    Record(AnimTraceEntry::Kind::Event, name);
    // Handlers may add, remove or destroy components, so the walk uses a copied list of references
    // and resolves each just before its call.
    std::vector<Ref<Component>> targets;
    targets.reserve(Owner().Components().size());
    for (const auto& c : Owner().Components())
        targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        c->OnAnimationEvent(name);
        if (Halted(generation)) return false;
    }
    if (eventListener) {
        // Called through a copy, so the listener can replace or clear eventListener while it runs.
        auto listener = eventListener;
        listener(*this, name);
        if (Halted(generation)) return false;
    }
    return true;
}

// Splits the frame at each event or transition. With a rate of 2, pos_ 0.3 and dt 0.1 the target
// is 0.5; an event at 0.4 uses 0.05 s, and the second pass plays the other 0.05 s to 0.5.
void Animator::Advance(double dt) {
    // The negated comparisons also reject NaN. On a frozen frame pendingEnter_ stays set, so the
    // enter hooks wait for the first frame that moves.
    if (!controller_ || state_ < 0 || !(dt > 0) || !(speed > 0)) return;
    // Hooks and events may swap the controller; this one stays alive until the step is over.
    const AnimatorController::Ptr keep = controller_;
    const AnimatorController& ctl = *keep;
    const uint64_t gen = generation_;
    if (pendingEnter_) {
        pendingEnter_ = false;
        Record(AnimTraceEntry::Kind::Enter, ctl.States()[state_].name);
        if (!RunHooks(ctl, state_, true, gen)) return;
    }
    double remaining = dt; // frame seconds not yet played
    bool transitioned = false;
    for (int steps = 0;; ++steps) {
        if (steps == kMaxStepsPerFrame) {
            WarnOnce("animator: " + ctl.Name() + " fires too many events per frame; playback skipped ahead");
            eventLoop_ = static_cast<int64_t>(std::floor(pos_));
            eventIndex_ = -1;
            break;
        }
        const AnimState& s = ctl.States()[state_];
        const double rate = Rate(s);
        double target = pos_ + remaining * rate;
        if (!s.loop) target = std::min(target, std::max(pos_, 1.0));

        // The next clip event not yet fired, if playback reaches it this frame.
        double eventAt = -1;
        int64_t nextLoop = eventLoop_;
        int nextIndex = eventIndex_ + 1;
        if (!s.events.empty()) {
            // Past the last event the search moves to the first event of the next loop, which a
            // non-looping state never reaches. This walk by index relies on events being listed in
            // time order.
            if (nextIndex >= static_cast<int>(s.events.size())) {
                ++nextLoop;
                nextIndex = 0;
            }
            if (s.loop || nextLoop == 0) {
                double at = static_cast<double>(nextLoop) + s.events[nextIndex].time;
                if (at <= target + kEps) eventAt = at;
            }
        }

        // The earliest transition this frame; equal moments go to the first listed, any-state first.
        const AnimTransition* chosen = nullptr;
        double moment = 0;
        // One transition a frame, so two states whose conditions both hold cannot bounce back and
        // forth within one Advance.
        if (!transitioned) {
            auto consider = [&](const AnimTransition& t) {
                if (!ConditionsHold(t)) return;
                double m = TransitionMoment(t, s, pos_, target);
                if (m < 0) return;
                if (!chosen || m < moment - kEps) {
                    chosen = &t;
                    moment = m;
                }
            };
            for (const AnimTransition& t : ctl.AnyStateTransitions()) {
                // Without this test a bool that stays true would re-enter its target state on each
                // frame.
                if (t.to != state_ || t.canTransitionToSelf) consider(t);
            }
            for (const AnimTransition& t : s.transitions)
                consider(t);
        }

        auto playTo = [&](double at) {
            // Charges the frame seconds the move costs; a moment at or before pos_ costs nothing
            // and does not move playback back.
            if (rate > 0 && at > pos_) remaining = std::max(0.0, remaining - (at - pos_) / rate);
            pos_ = std::max(pos_, at);
        };
        // At the same moment an event goes first, except the start of a next loop: a transition at
        // the loop's end means that loop never plays.
        bool eventFirst =
            eventAt >= 0 && (!chosen || eventAt < moment - kEps ||
                             (eventAt <= moment + kEps && !(nextLoop > 0 && s.events[nextIndex].time == 0)));
        // An event at 0.75 fires before a transition at 0.75. With a transition at 1.0, an event
        // at time 0 of loop 1 loses, and is dropped with the old state.
        if (eventFirst) {
            playTo(eventAt);
            // Moved before delivery, so a step halted by a handler later resumes after this event
            // and does not fire it twice.
            eventLoop_ = nextLoop;
            eventIndex_ = nextIndex;
            if (!DeliverEvent(s.events[nextIndex].name, gen)) return;
            continue;
        }
        if (chosen) {
            playTo(moment);
            if (!TakeTransition(ctl, *chosen, gen)) return;
            transitioned = true;
            continue;
        }
        pos_ = target;
        break;
    }
}

} // namespace engine
