#pragma once
// Rect-overlap triggers between UiTrigger elements of the same canvas, evaluated after each physics
// step (so they freeze at time scale 0):
//  - enter on the first step a pair overlaps, also when a trigger was created or re-activated overlapping;
//  - exit on the first step it no longer does;
//  - deactivation or disabling drops the trigger's pairs without exit callbacks;
//  - callbacks in ascending (lower creation id, higher creation id) pair order, the lower one told first;
//  - a trigger deactivated or disabled by an earlier callback of the step hears nothing more in it and
//    its later pairs of the step are dropped (the other side of the pair being told still hears it).
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiTrigger.h"

namespace engine {

class UiTriggerSystem : public EngineSystem {
public:
    explicit UiTriggerSystem(Engine&) {}

    void Add(UiTrigger& t);
    void Remove(UiTrigger& t);
    bool Touching(const UiTrigger& a, const UiTrigger& b) const;

    void OnPhysicsStep(double dt) override;

private:
    using Pair = std::pair<uint64_t, uint64_t>;
    static Pair Key(uint64_t a, uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    UiTrigger* Live(uint64_t id) const;
    static void Tell(UiTrigger& receiver, UiTrigger& other, bool enter);

    std::map<uint64_t, Ref<UiTrigger>> triggers_;
    std::set<Pair> contacts_;
};

} // namespace engine
