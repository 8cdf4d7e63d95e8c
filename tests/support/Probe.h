/*
 * Lets a test check the order in which the engine calls its components. Probes given the same
 * trace append lines such as "a.create" to it, so the order across several objects can be compared
 * as one list. AddProbe attaches a probe to an object, and Only cuts the trace down to the hooks a
 * test cares about.
 */
#pragma once
// A component that writes every hook it receives into a shared trace, with optional actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

using Trace = std::vector<std::string>;

class Probe : public engine::Component {
public:
    Probe() = default;
    Probe(std::string id_, Trace* trace_) : id(std::move(id_)), trace(trace_) {}
    std::string id;
    // Not owned: the trace has to outlive the probe, which still writes to it in OnDestroy. When
    // null, nothing is logged but the actions still run.
    Trace* trace = nullptr;
    std::function<void(Probe&)> onCreate, onEnable, onStart, onUpdate, onDisable, onFixed;

    void Log(const char* hook) {
        if (trace) trace->push_back(id + "." + hook);
    }
    // Logs before running the action, so whatever the action sets off appears after this line in
    // the trace.
    void OnCreate() override {
        Log("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override {
        Log("enable");
        if (onEnable) onEnable(*this);
    }
    void OnStart() override {
        Log("start");
        if (onStart) onStart(*this);
    }
    void OnUpdate() override {
        Log("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnFixedUpdate() override {
        Log("fixed");
        if (onFixed) onFixed(*this);
    }
    void OnDisable() override {
        Log("disable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { Log("destroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { Log(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { Log("quit"); }
};

// Distinct types so an execution order can name them.
class Alpha : public Probe {
public:
    using Probe::Probe;
};
class Beta : public Probe {
public:
    using Probe::Probe;
};
class Gamma : public Probe {
public:
    using Probe::Probe;
};

// Name a type, as in AddProbe<Beta>, when the execution order matters; otherwise a plain Probe is
// added.
template <class T = Probe> T* AddProbe(engine::SceneObject& o, std::string id, Trace& trace) {
    return o.AddComponent<T>(std::move(id), &trace);
}

// Drops everything but the hooks named (e.g. keep only create/enable).
inline Trace Only(const Trace& t, std::initializer_list<const char*> hooks) {
    Trace out;
    for (auto& line : t) {
        for (const char* h : hooks) {
            // The dot makes the whole hook name match, so "a.start" is kept for "start". A hook
            // listed twice keeps its lines twice.
            if (line.size() > std::string(h).size() && line.ends_with(std::string(".") + h))
                out.push_back(line);
        }
    }
    return out;
}

} // namespace testsupport
