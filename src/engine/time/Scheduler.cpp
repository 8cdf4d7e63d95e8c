/*
 * Keeps delayed calls and suspended coroutines in two maps and runs those that are due once per
 * RunDue. A coroutine runs in Step until it suspends, then ArmWait turns its wait into a due time,
 * or Finish destroys it. Both maps draw ids from one counter, which also breaks ties between equal
 * due times. Entries hold a raw owner pointer for matching and a life token that tells whether the
 * owner still exists.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

// The exception stops here and does not reach the caller of resume(); the flag makes Step discard
// the routine.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    Log::Error("a routine ended with an exception");
}

namespace {
// Delays asked for in a physics step count from the physics clock: at physicsTime 1.00 and
// gameTime 1.015, a delay of 0.5 is due at 1.50.
double Now(const TimeState& t) {
    return t.inFixedStep ? t.physicsTime : t.gameTime;
}
} // namespace

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (auto& [id, e] : routines_) {
        if (e.handle) e.handle.destroy();
    }
    routines_.clear();
    calls_.clear();
}

// A name need not be unique: scheduling it twice keeps both calls, and Cancel removes both.
void Scheduler::Schedule(Component& owner, std::string name, double delay, std::function<void()> fn) {
    uint64_t seq = nextSeq_++;
    calls_.emplace(seq, Call{&owner, owner.Token(), std::move(name), Now(time_) + delay, time_.frameCount,
                             std::move(fn)});
}

void Scheduler::Cancel(const Component& owner, const std::string& name) {
    std::erase_if(calls_,
                  [&](const auto& kv) { return kv.second.owner == &owner && kv.second.name == name; });
}

void Scheduler::CancelAll(const Component& owner) {
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &owner; });
}

bool Scheduler::IsScheduled(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& kv) {
        // A dead owner's call may stay in the map until it comes due, so the token is checked too.
        return kv.second.owner == &owner && kv.second.name == name && kv.second.ownerToken->alive;
    });
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    // On either refusal the Routine parameter still owns the coroutine and destroys it unrun.
    if (!routine) return {};
    if (!owner.Owner().ActiveInHierarchy()) {
        Log::Debug("routine not started: object '" + owner.Owner().Name() + "' is inactive");
        return {};
    }
    uint64_t id = nextSeq_++;
    RoutineEntry e;
    e.owner = &owner;
    e.ownerToken = owner.Token();
    e.handle = routine.Release();
    routines_.emplace(id, std::move(e));
    // The entry must be stored before this first step, since Step looks it up by id. A routine
    // that finishes at once still returns a nonzero handle.
    Step(id);
    return {id};
}

void Scheduler::Step(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineEntry& e = it->second;
    // While this flag is set, Stop only marks the entry, because a coroutine must not be destroyed
    // while it is executing. The reference survives routines started inside resume(), as map
    // insertion moves no entries.
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.stopped || e.handle.done() || e.handle.promise().failed) {
        Finish(id);
        return;
    }
    ArmWait(e);
}

void Scheduler::ArmWait(RoutineEntry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    e.frame = time_.frameCount;
    // A fresh number at each suspension orders equal due times by latest suspension, not by start.
    e.seq = nextSeq_++;
    switch (w.kind) {
    case WaitKind::GameSeconds:
        e.due = Now(time_) + w.seconds;
        break;
    case WaitKind::RealSeconds:
        e.due = time_.realTime + w.seconds;
        break;
    default:
        e.due = Now(time_);
        break;
    }
}

void Scheduler::Finish(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    Routine::Handle h = it->second.handle;
    // Erased before the coroutine is destroyed, so destructors of its locals that call back here
    // no longer find it.
    routines_.erase(it);
    if (h) h.destroy();
}

void Scheduler::Stop(RoutineHandle h) {
    auto it = routines_.find(h.id);
    if (it == routines_.end()) return;
    if (it->second.running) {
        it->second.stopped = true; // destroyed once it suspends
        return;
    }
    Finish(h.id);
}

void Scheduler::StopAll(const Component& owner) {
    // Ids are collected first because Stop may erase from the map being walked.
    std::vector<uint64_t> ids;
    for (auto& [id, e] : routines_) {
        if (e.owner == &owner) ids.push_back(id);
    }
    for (uint64_t id : ids)
        Stop({id});
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    auto it = routines_.find(h.id);
    return it != routines_.end() && !it->second.stopped;
}

void Scheduler::RunDue(uint64_t frame) {
    struct Due {
        double key;
        uint64_t seq;
        uint64_t id;
        bool isCall;
    };
    std::vector<Due> due;
    const double now = time_.gameTime;
    for (auto& [seq, c] : calls_) {
        // Strictly earlier frames only: a zero-delay call stamped 7 is skipped by RunDue(7) and
        // taken by RunDue(8).
        if (c.frame < frame && c.due <= now) due.push_back({c.due, seq, seq, true});
    }
    for (auto& [id, e] : routines_) {
        if (e.running || e.stopped || e.frame >= frame) continue;
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case WaitKind::GameSeconds:
            ready = e.due <= now;
            break;
        case WaitKind::RealSeconds:
            ready = e.due <= time_.realTime;
            break;
        default:
            ready = true; // next frame; Until is checked when its turn comes
            break;
        }
        // Real-time waits sort as due now, since their own due time is on another clock. At game
        // time 10.0, a call due at 9.98 runs before them.
        if (ready) due.push_back({w.kind == WaitKind::RealSeconds ? now : e.due, e.seq, id, false});
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return std::tie(a.key, a.seq) < std::tie(b.key, b.seq); });

    for (const Due& d : due) {
        if (d.isCall) {
            // Looked up again because an earlier item in this pass may have cancelled it.
            auto it = calls_.find(d.id);
            if (it == calls_.end()) continue;
            Call call = std::move(it->second);
            // Removed before it runs, so the function can schedule or cancel calls freely, even
            // under its own name.
            calls_.erase(it);
            if (!call.ownerToken->alive) continue;
            call.fn();
        } else {
            auto it = routines_.find(d.id);
            if (it == routines_.end() || it->second.stopped || it->second.running) continue;
            if (!it->second.ownerToken->alive) {
                Finish(d.id);
                continue;
            }
            const RoutineWait& w = it->second.handle.promise().wait;
            // The predicate sees the effects of items run earlier in this pass. If false, the
            // entry keeps its place and is tested again next frame; an empty predicate never
            // resumes.
            if (w.kind == WaitKind::Until && !(w.pred && w.pred())) continue;
            Step(d.id);
        }
    }
}

} // namespace engine
