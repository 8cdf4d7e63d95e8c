#pragma once
// Timed calls and routine resumptions. Both are due in game time and run in frame phase 9,
// in (due time, scheduling sequence) order; nothing scheduled during a frame runs in that frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;
struct TimeState;

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timed calls survive deactivation of the owner's object; destruction drops them.
    void Schedule(Component& owner, std::string name, double delay, std::function<void()> fn);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, const std::string& name) const;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const { return routines_.size(); }
    size_t ScheduledCount() const { return calls_.size(); }

    // Phase 9.
    void RunDue(uint64_t frame);
    void Clear();

private:
    struct Call {
        const Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::string name;
        double due;
        uint64_t frame;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        const Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        Routine::Handle handle;
        double due = 0;
        uint64_t frame = 0;
        uint64_t seq = 0;
        bool running = false;
        bool stopped = false;
    };

    void Step(uint64_t id);
    void ArmWait(RoutineEntry& e);
    void Finish(uint64_t id);

    const TimeState& time_;
    uint64_t nextSeq_ = 1;
    std::map<uint64_t, Call> calls_;            // by sequence
    std::map<uint64_t, RoutineEntry> routines_; // by routine id
};

} // namespace engine
