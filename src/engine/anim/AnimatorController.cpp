/*
 * Loads animation controllers from JSON, checks them strictly, samples their keyframe tracks and
 * shares the results through a cache. Load looks in a mutex-guarded map and on a miss reads the
 * asset text and hands it to Parse, which builds the DOM and runs a ControllerParser over it. The
 * parser fills one mutable controller in a fixed order: parameters, state names, state bodies,
 * any-state transitions, default state, then the animated targets. That order matters because
 * names are resolved to vector indices as they are met. Callers receive a pointer to const, so one
 * controller can serve many users.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"

namespace engine {

using nlohmann::json;

namespace {

// Joins a member name onto an error path; at the root, where the path is empty, the key stands
// alone without a leading dot. With Index it builds paths such as states[3].transitions[0].to.
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

template <class T> T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Needs at least one key, since front() and back() are read unchecked, and keys in ascending time,
// which Track enforces while parsing. Times outside the keyed range hold the first or last value
// instead of extrapolating.
template <class T> T SampleTrack(const std::vector<Keyframe<T>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. The two early returns leave time strictly
    // between the first and last key, so next is neither begin() nor end() and next - 1 is valid.
    // When inner keys share a time, prev is the last of them, which makes the value jump there.
    // With opacity keys [0, 0] and [0.3, 1], time 0.15 gives f = 0.5 and the result 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.0f;
    return Lerp(prev->value, next->value, f);
}

} // namespace

// Samples each track that has keys and raises its flag. A track without keys keeps AnimPose's
// neutral value with the flag down, so a caller can tell "not animated" from "animated to the
// neutral value". The emptiness checks also meet SampleTrack's need for at least one key.
AnimPose SampleCurves(const PropertyCurves& curves, double seconds) {
    AnimPose pose;
    float t = static_cast<float>(seconds);
    if (!curves.offset.empty()) {
        pose.offset = SampleTrack(curves.offset, t);
        pose.hasOffset = true;
    }
    if (!curves.scale.empty()) {
        pose.scale = SampleTrack(curves.scale, t);
        pose.hasScale = true;
    }
    if (!curves.rotationZ.empty()) {
        pose.rotationZ = SampleTrack(curves.rotationZ, t);
        pose.hasRotationZ = true;
    }
    if (!curves.opacity.empty()) {
        pose.opacity = SampleTrack(curves.opacity, t);
        pose.hasOpacity = true;
    }
    return pose;
}

// The empty path means the state's own curves and gives null when they hold no keys. Other paths
// are matched by exact text against the entries under "paths"; a listed entry is returned even if
// its tracks are empty, in which case SampleCurves raises no flags. The pointer refers into this
// state and lasts only as long as it does.
const PropertyCurves* AnimState::CurvesFor(std::string_view path) const {
    if (path.empty()) return curves.Empty() ? nullptr : &curves;
    for (const PathCurves& p : paths) {
        if (p.path == path) return &p.curves;
    }
    return nullptr;
}

// Reads the DOM into a controller; the first error wins and later checks are skipped.
class ControllerParser {
public:
    // Keeps a reference to fileName, not a copy, so the string must outlive the parser. One parser
    // serves one Run, because error_ and ctl_ are not reset in between.
    explicit ControllerParser(const std::string& fileName) : file_(fileName) {}

    // Builds the controller through the raw pointer ctl_ while it is still mutable and gives it
    // out as a pointer to const at the end. On an error the half-filled controller is dropped with
    // c, so the parsing methods need not undo what they have already stored.
    Result<AnimatorController::Ptr> Run(const json& root) {
        auto c = std::make_shared<AnimatorController>();
        c->name_ = file_;
        ctl_ = c.get();
        Controller(root);
        if (!error_.empty()) return Fail(error_);
        CollectTargets();
        return AnimatorController::Ptr(std::move(c));
    }

private:
    // A non-empty error_ is the failure state. Methods returning void report through it, which is
    // why loops test it on each pass and steps that depend on earlier ones test it first.
    bool Failed() const { return !error_.empty(); }

    // Later calls are ignored once a message is stored, so code that carries on briefly after a
    // failure cannot hide the first cause.
    void Error(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + what;
    }

    // Besides checking the type, rejects members outside the allowed list, so a misspelt optional
    // member such as "lenght" becomes an error and does not silently fall back to a default. A new
    // member in the format must be added to the matching list as well as read.
    bool IsObject(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) {
            Error(path, "expected an object, found " + json_detail::Describe(j));
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "comment") continue;
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                Error(Member(path, it.key()), "unknown member");
                return false;
            }
        }
        return true;
    }

    const json* Find(const json& obj, std::string_view key) {
        auto it = obj.find(std::string(key));
        return it == obj.end() ? nullptr : &*it;
    }

    // Returns false only when an error was recorded. A missing optional member counts as success
    // and leaves out untouched, so defaults already in the target survive.
    bool ReadString(const json& obj, std::string_view key, const std::string& path, std::string& out,
                    bool required) {
        const json* v = Find(obj, key);
        if (!v) {
            if (required) Error(Member(path, key), "missing");
            return !required;
        }
        // An empty string is refused even for optional members. Callers can therefore treat an out
        // that is still empty as "member absent", as is done for defaultState and speedParam.
        if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
            Error(Member(path, key), "expected a non-empty string, found " + json_detail::Describe(*v));
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    bool ReadNumber(const json& j, const std::string& path, float& out) {
        if (!j.is_number()) {
            Error(path, "expected a number, found " + json_detail::Describe(j));
            return false;
        }
        double d = j.get<double>();
        // The limit lies just under the largest float, about 3.4e38, so the narrowing cast below
        // cannot overflow. A value such as 1e39 is a finite double but is refused here.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
            Error(path, "expected a finite number");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool ReadNumber(const json& obj, std::string_view key, const std::string& path, float& out,
                    bool required) {
        const json* v = Find(obj, key);
        if (!v) {
            if (required) Error(Member(path, key), "missing");
            return !required;
        }
        return ReadNumber(*v, Member(path, key), out);
    }

    // The member is optional: when it is absent, out keeps the default the caller put there and
    // the call succeeds.
    bool ReadBool(const json& obj, std::string_view key, const std::string& path, bool& out) {
        const json* v = Find(obj, key);
        if (!v) return true;
        if (!v->is_boolean()) {
            Error(Member(path, key), "expected a boolean, found " + json_detail::Describe(*v));
            return false;
        }
        out = v->get<bool>();
        return true;
    }

    // Null means either absent or of the wrong type, and only the second records an error. Callers
    // that must tell them apart check Failed() afterwards.
    const json* ReadArray(const json& obj, std::string_view key, const std::string& path) {
        const json* v = Find(obj, key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Error(Member(path, key), "expected an array, found " + json_detail::Describe(*v));
            return nullptr;
        }
        return v;
    }

    // Parameters come first because speedParam and conditions look them up by name, and states
    // come before anyState because its transitions name them. Each stage stops if an earlier one
    // failed.
    void Controller(const json& root) {
        if (!IsObject(root, "", {"defaultState", "parameters", "anyState", "states"})) return;
        if (const json* params = ReadArray(root, "parameters", "")) {
            for (size_t i = 0; i < params->size() && !Failed(); ++i)
                Parameter((*params)[i], Index("parameters", i));
        }
        if (Failed()) return;
        const json* states = ReadArray(root, "states", "");
        // Separates a "states" member of the wrong type, already reported by ReadArray, from one
        // that is missing or empty, which the next line reports.
        if (Failed()) return;
        if (!states || states->empty()) return Error("states", "at least one state is needed");
        // Names first, so transitions may point at later states.
        for (size_t i = 0; i < states->size() && !Failed(); ++i)
            StateName((*states)[i], Index("states", i));
        // StateName appended exactly one entry per element or failed, so element i of the JSON
        // matches states_[i]. The vector no longer grows during this pass, which keeps the
        // reference passed to State valid.
        for (size_t i = 0; i < states->size() && !Failed(); ++i)
            State((*states)[i], Index("states", i), ctl_->states_[i]);
        if (Failed()) return;
        if (const json* any = ReadArray(root, "anyState", "")) {
            for (size_t i = 0; i < any->size() && !Failed(); ++i) {
                AnimTransition t;
                Transition((*any)[i], Index("anyState", i), t, true);
                // Pushed even if Transition failed; that is harmless because Run then discards the
                // whole controller.
                ctl_->anyState_.push_back(std::move(t));
            }
        }
        if (Failed()) return;
        std::string def;
        // When the member is absent, def stays empty and defaultState_ keeps its initial 0, the
        // first state. That index is valid because an empty state list was refused above.
        if (!ReadString(root, "defaultState", "", def, false)) return;
        if (!def.empty()) {
            ctl_->defaultState_ = ctl_->FindState(def);
            if (ctl_->defaultState_ < 0) Error("defaultState", "unknown state " + Quoted(def));
        }
    }

    // Appends the parameter only after all its checks pass. Its position in params_ is the index
    // that conditions and speedParam store, so the order must not change afterwards.
    void Parameter(const json& j, const std::string& path) {
        if (!IsObject(j, path, {"name", "type", "default"})) return;
        AnimParam p;
        std::string type;
        if (!ReadString(j, "name", path, p.name, true) || !ReadString(j, "type", path, type, true)) return;
        if (ctl_->FindParameter(p.name) >= 0)
            return Error(Member(path, "name"), "duplicate parameter " + Quoted(p.name));
        if (type == "trigger") {
            p.type = AnimParamType::Trigger;
            // A trigger is refused a default and so starts at defaultValue 0.
            if (Find(j, "default")) return Error(Member(path, "default"), "a trigger has no default");
        } else if (type == "bool") {
            p.type = AnimParamType::Bool;
            bool b = false;
            if (!ReadBool(j, "default", path, b)) return;
            // Bools share the float field with the other types, stored as 1 or 0; BoolIs
            // conditions use the same encoding for their value.
            p.defaultValue = b ? 1.0f : 0.0f;
        } else if (type == "float") {
            p.type = AnimParamType::Float;
            if (!ReadNumber(j, "default", path, p.defaultValue, false)) return;
        } else {
            return Error(Member(path, "type"),
                         "expected \"trigger\", \"bool\" or \"float\", found " + Quoted(type));
        }
        ctl_->params_.push_back(std::move(p));
    }

    // First pass over a state: takes just the name and registers it, leaving the other members at
    // their defaults. Unknown members are not checked here because State does that in the second
    // pass.
    void StateName(const json& j, const std::string& path) {
        if (!j.is_object()) return Error(path, "expected an object, found " + json_detail::Describe(j));
        AnimState s;
        if (!ReadString(j, "name", path, s.name, true)) return;
        if (ctl_->FindState(s.name) >= 0)
            return Error(Member(path, "name"), "duplicate state " + Quoted(s.name));
        ctl_->states_.push_back(std::move(s));
    }

    // Fills the entry StateName created. "name" is in the allowed list since it is still in the
    // JSON, but it is not read again.
    void State(const json& j, const std::string& path, AnimState& s) {
        if (!IsObject(j, path,
                      {"name", "length", "loop", "speed", "speedParam", "events", "hooks", "transitions",
                       "curves"}))
            return;
        if (!ReadNumber(j, "length", path, s.length, true)) return;
        // Zero is refused along with negative lengths, so a loaded state has a positive clip
        // length. Speed differs: 0 is accepted and only negative values are refused.
        if (s.length <= 0) return Error(Member(path, "length"), "must be above 0");
        if (!ReadBool(j, "loop", path, s.loop) || !ReadNumber(j, "speed", path, s.speed, false)) return;
        if (s.speed < 0) return Error(Member(path, "speed"), "must not be negative");
        std::string speedParam;
        if (!ReadString(j, "speedParam", path, speedParam, false)) return;
        if (!speedParam.empty()) {
            // Stores the parameter's index; without the member speedParam stays -1, meaning no
            // multiplier.
            s.speedParam = ParamOfType(speedParam, AnimParamType::Float, Member(path, "speedParam"));
            if (Failed()) return;
        }
        if (const json* events = ReadArray(j, "events", path)) {
            for (size_t i = 0; i < events->size() && !Failed(); ++i)
                Event((*events)[i], Index(Member(path, "events"), i), s);
            // Events may be listed in any order in the file. The stable sort puts them in time
            // order while events at the same time keep the order in which they were written.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        if (Failed()) return;
        if (const json* hooks = ReadArray(j, "hooks", path)) {
            for (size_t i = 0; i < hooks->size() && !Failed(); ++i)
                Hook((*hooks)[i], Index(Member(path, "hooks"), i), s);
        }
        if (Failed()) return;
        if (const json* transitions = ReadArray(j, "transitions", path)) {
            for (size_t i = 0; i < transitions->size() && !Failed(); ++i) {
                AnimTransition t;
                Transition((*transitions)[i], Index(Member(path, "transitions"), i), t, false);
                s.transitions.push_back(std::move(t));
            }
        }
        if (Failed()) return;
        if (const json* curves = Find(j, "curves")) Curves(*curves, Member(path, "curves"), s);
    }

    void Event(const json& j, const std::string& path, AnimState& s) {
        if (!IsObject(j, path, {"time", "name"})) return;
        ClipEvent e;
        if (!ReadNumber(j, "time", path, e.time, true) || !ReadString(j, "name", path, e.name, true)) return;
        // Both ends are allowed, so an event may sit exactly at the start (0) or the end (1) of
        // the clip.
        if (e.time < 0 || e.time > 1)
            return Error(Member(path, "time"), "must be a normalised time from 0 to 1");
        s.events.push_back(std::move(e));
    }

    // Does not use IsObject, because the name of the integer member is free and becomes valueName.
    // Any key other than "type", "comment" and "text" is taken as that number.
    void Hook(const json& j, const std::string& path, AnimState& s) {
        if (!j.is_object()) return Error(path, "expected an object, found " + json_detail::Describe(j));
        HookDesc h;
        if (!ReadString(j, "type", path, h.kind, true)) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "comment") continue;
            if (key == "text") {
                if (!it->is_string())
                    return Error(Member(path, key), "expected a string, found " + json_detail::Describe(*it));
                h.text = it->get<std::string>();
                continue;
            }
            // A filled valueName marks that a number was already taken, so {"type": "X", "a": 1,
            // "b": 2} fails on the second of the two.
            if (!h.valueName.empty())
                return Error(Member(path, key),
                             "a hook carries one number; it already has " + Quoted(h.valueName));
            if (!it->is_number_integer())
                return Error(Member(path, key), "expected an integer, found " + json_detail::Describe(*it));
            // The JSON library keeps integers as signed or unsigned 64-bit values, so each kind is
            // range-checked in its own type; converting a huge unsigned value to int64_t first
            // could turn it negative and let it pass. 3000000000 is above 2147483647 and is
            // refused, while -5 takes the signed branch and fits.
            bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t{INT_MAX}
                                                 : std::in_range<int>(it->get<int64_t>());
            if (!fits) return Error(Member(path, key), "out of range");
            h.valueName = key;
            h.value = static_cast<int>(it->get<int64_t>());
        }
        s.hooks.push_back(std::move(h));
    }

    // The flag picks the allowed members. In a state's own list "canTransitionToSelf" is rejected
    // as unknown, so the ReadBool further down finds nothing there and the default false stays.
    void Transition(const json& j, const std::string& path, AnimTransition& t, bool anyState) {
        if (anyState) {
            if (!IsObject(j, path, {"to", "when", "exitTime", "canTransitionToSelf"})) return;
        } else if (!IsObject(j, path, {"to", "when", "exitTime"})) {
            return;
        }
        std::string to;
        if (!ReadString(j, "to", path, to, true)) return;
        // Resolves against all states, since their names were registered before any transition is
        // parsed. A state's own transition may name the state itself.
        t.to = ctl_->FindState(to);
        if (t.to < 0) return Error(Member(path, "to"), "unknown state " + Quoted(to));
        // exitTime is set only when the member exists; the optional stays empty otherwise, which
        // is distinct from any number. Values above 1 are accepted and only those at or below 0
        // are refused.
        if (const json* exit = Find(j, "exitTime")) {
            float e = 0;
            if (!ReadNumber(*exit, Member(path, "exitTime"), e)) return;
            if (e <= 0) return Error(Member(path, "exitTime"), "must be above 0");
            t.exitTime = e;
        }
        if (!ReadBool(j, "canTransitionToSelf", path, t.canTransitionToSelf)) return;
        if (const json* when = ReadArray(j, "when", path)) {
            for (size_t i = 0; i < when->size() && !Failed(); ++i)
                Condition((*when)[i], Index(Member(path, "when"), i), t);
        }
    }

    // Returns the index of a parameter that exists and has the wanted type. Otherwise it records
    // an error and returns -1, so callers must check Failed() before relying on the result. Asking
    // for a float named Run that is a bool gives "'Run' is a bool, not a float".
    int ParamOfType(const std::string& name, AnimParamType type, const std::string& path) {
        int p = ctl_->FindParameter(name);
        if (p < 0) {
            Error(path, "unknown parameter " + Quoted(name));
        } else if (ctl_->params_[p].type != type) {
            Error(path, Quoted(name) + " is a " + AnimParamTypeName(ctl_->params_[p].type) + ", not a " +
                            AnimParamTypeName(type));
            p = -1;
        }
        return p;
    }

    // The first of "trigger", "bool" and "float" that is present selects the kind. Mixing them is
    // still an error, because each branch's IsObject call refuses the others' members: {"trigger":
    // "T", "bool": "B"} fails on "bool".
    void Condition(const json& j, const std::string& path, AnimTransition& t) {
        if (!j.is_object()) return Error(path, "expected an object, found " + json_detail::Describe(j));
        AnimCondition c;
        std::string name;
        if (Find(j, "trigger")) {
            if (!IsObject(j, path, {"trigger"}) || !ReadString(j, "trigger", path, name, true)) return;
            c.kind = AnimConditionKind::Trigger;
            c.param = ParamOfType(name, AnimParamType::Trigger, Member(path, "trigger"));
        } else if (Find(j, "bool")) {
            if (!IsObject(j, path, {"bool", "is"}) || !ReadString(j, "bool", path, name, true)) return;
            // Starts true so that {"bool": "B"} without "is" tests for true.
            bool is = true;
            if (!ReadBool(j, "is", path, is)) return;
            c.kind = AnimConditionKind::BoolIs;
            c.value = is ? 1.0f : 0.0f;
            c.param = ParamOfType(name, AnimParamType::Bool, Member(path, "bool"));
        } else if (Find(j, "float")) {
            if (!IsObject(j, path, {"float", "greater", "less", "equals"}) ||
                !ReadString(j, "float", path, name, true))
                return;
            int tests = 0;
            // Goes through all three comparisons and counts those present instead of stopping at
            // the first. {"float": "F", "greater": 1, "less": 5} reaches a count of 2 and
            // {"float": "F"} stays at 0, and both are refused. A range takes two conditions in the
            // same "when" list.
            for (auto [key, kind] : {std::pair{"greater", AnimConditionKind::FloatGreater},
                                     std::pair{"less", AnimConditionKind::FloatLess},
                                     std::pair{"equals", AnimConditionKind::FloatEquals}}) {
                if (!Find(j, key)) continue;
                ++tests;
                c.kind = kind;
                if (!ReadNumber(j, key, path, c.value, true)) return;
            }
            if (tests != 1)
                return Error(path,
                             "a float condition takes exactly one of \"greater\", \"less\", \"equals\"");
            c.param = ParamOfType(name, AnimParamType::Float, Member(path, "float"));
        } else {
            return Error(path, "expected a \"trigger\", \"bool\" or \"float\" condition");
        }
        // ParamOfType may have failed just above, so a condition with param -1 is not stored.
        if (!Failed()) t.conditions.push_back(c);
    }

    // Reads one track of [seconds, value] pairs, where T decides the value's shape: a number for
    // float, or [x, y, z] for a vector. A missing or empty array leaves out empty, which the rest
    // of the code treats as "not animated".
    template <class T>
    void Track(const json& obj, std::string_view name, const std::string& path,
               std::vector<Keyframe<T>>& out) {
        const json* arr = ReadArray(obj, name, path);
        if (!arr) return;
        std::string trackPath = Member(path, name);
        for (size_t i = 0; i < arr->size() && !Failed(); ++i) {
            const json& k = (*arr)[i];
            std::string kp = Index(trackPath, i);
            if (!k.is_array() || k.size() != 2) return Error(kp, "expected [seconds, value]");
            Keyframe<T> key;
            if (!ReadNumber(k[0], kp + "[0]", key.time)) return;
            if (key.time < 0) return Error(kp + "[0]", "must not be negative");
            // Keeps the ascending order that SampleTrack's binary search depends on. Equal times
            // pass and create a step: in [0, 0], [0.5, 0], [0.5, 1], [1, 1] the value stays 0 up
            // to 0.5 and is 1 from there on.
            if (!out.empty() && key.time < out.back().time)
                return Error(kp + "[0]", "keys must be in time order");
            if constexpr (std::is_same_v<T, float>) {
                if (!ReadNumber(k[1], kp + "[1]", key.value)) return;
            } else {
                if (!k[1].is_array() || k[1].size() != 3) return Error(kp + "[1]", "expected [x, y, z]");
                for (int a = 0; a < 3; ++a) {
                    if (!ReadNumber(k[1][a], kp + "[1][" + std::to_string(a) + "]", key.value[a])) return;
                }
            }
            out.push_back(key);
        }
    }

    // Reads the state's own tracks from the object itself, then the same four tracks for each
    // entry under "paths", whose key is the path.
    void Curves(const json& j, const std::string& path, AnimState& s) {
        if (!IsObject(j, path, {"offset", "scale", "rotationZ", "opacity", "paths"})) return;
        Tracks(j, path, s.curves);
        const json* paths = Find(j, "paths");
        if (!paths || Failed()) return;
        std::string pp = Member(path, "paths");
        if (!paths->is_object())
            return Error(pp, "expected an object, found " + json_detail::Describe(*paths));
        for (auto it = paths->begin(); it != paths->end() && !Failed(); ++it) {
            const std::string& name = it.key();
            std::string at = Member(pp, name);
            // Refuses an empty path and empty path segments, so "Card/Icon" passes while "/Card",
            // "Card/" and "Card//Icon" fail. The refusal also keeps the empty string reserved for
            // the animator's own object in CurvesFor and CollectTargets.
            if (name.empty() || name.front() == '/' || name.back() == '/' ||
                name.find("//") != std::string::npos)
                return Error(at, "expected a path of names separated by '/'");
            // "paths" is missing from this list, so entries cannot be nested; deeper descendants
            // are named by a longer path.
            if (!IsObject(it.value(), at, {"offset", "scale", "rotationZ", "opacity"})) return;
            PathCurves pc{name, {}};
            Tracks(it.value(), at, pc.curves);
            s.paths.push_back(std::move(pc));
        }
    }

    // Shared by the state's own curves and each path entry. An error in one track does not stop
    // the next from being read, but Error keeps the first message.
    void Tracks(const json& j, const std::string& path, PropertyCurves& c) {
        Track(j, "offset", path, c.offset);
        Track(j, "scale", path, c.scale);
        Track(j, "rotationZ", path, c.rotationZ);
        Track(j, "opacity", path, c.opacity);
    }

    // The union over the states, so the animator knows what to drive before any state plays.
    void CollectTargets() {
        auto& targets = ctl_->targets_;
        auto add = [&](const std::string& path, const PropertyCurves& c) {
            // A target that has no keys in any state gets no entry at all.
            if (c.Empty()) return;
            // One entry is kept per path and the flags are merged into it. If one state scales
            // Card/Icon and another fades it, the result is a single target with both scale and
            // opacity set.
            auto it = std::find_if(targets.begin(), targets.end(),
                                   [&](const AnimatedTarget& t) { return t.path == path; });
            if (it == targets.end()) {
                targets.push_back({path});
                // push_back may reallocate and invalidate it, so the iterator is taken again from
                // the new end.
                it = targets.end() - 1;
            }
            it->offset |= !c.offset.empty();
            it->scale |= !c.scale.empty();
            it->rotationZ |= !c.rotationZ.empty();
            it->opacity |= !c.opacity.empty();
        };
        // A separate pass over the states' own curves, run before any path is added, puts the ""
        // target first even when only a later state animates it.
        for (const AnimState& s : ctl_->states_)
            add("", s.curves);
        for (const AnimState& s : ctl_->states_) {
            for (const PathCurves& p : s.paths)
                add(p.path, p.curves);
        }
    }

    // Refers to the string given to the constructor; it prefixes error messages and is copied into
    // the controller's name.
    const std::string& file_;
    AnimatorController* ctl_ = nullptr;
    std::string error_;
};

// Linear search that returns the position in params_, or -1. The parser calls it while the list is
// still being filled, so it sees just the parameters added so far; this is how duplicates are
// caught.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// fileName is not opened; it serves as the name in messages and as the controller's Name().
// Nothing is cached here, so each successful call builds a separate controller.
Result<AnimatorController::Ptr> AnimatorController::Parse(std::string_view text,
                                                          const std::string& fileName) {
    auto dom = ParseJsonText(text, fileName);
    if (!dom) return Fail(dom.error());
    // Exceptions derived from std::exception that are thrown while walking the DOM become an
    // ordinary failure carrying the file name, so callers deal with one kind of error.
    try {
        return ControllerParser(fileName).Run(dom.value());
    } catch (const std::exception& e) {
        return Fail(fileName + ": " + e.what());
    }
}

namespace {
// Guards the map returned by Cache(); each use of the map below happens with this lock held.
std::mutex g_cacheMutex;
std::map<std::string, AnimatorController::Ptr, std::less<>>& Cache() {
    static std::map<std::string, AnimatorController::Ptr, std::less<>> cache;
    return cache;
}
} // namespace

Result<AnimatorController::Ptr> AnimatorController::Load(std::string_view assetName) {
    std::string key(assetName);
    constexpr std::string_view kExt = ".json";
    // Strips a trailing ".json" so that "anim/Unit" and "anim/Unit.json" share one cache entry.
    // The size test comes first because it keeps the subtraction from wrapping on short names.
    if (key.size() > kExt.size() && key.compare(key.size() - kExt.size(), kExt.size(), kExt) == 0)
        key.resize(key.size() - kExt.size());
    {
        // The lock is released before reading and parsing, so a slow load does not block other
        // callers. Two threads may therefore parse the same asset at once, which the insertion at
        // the end settles.
        std::lock_guard lock(g_cacheMutex);
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    }
    auto text = Assets::ReadText(key);
    if (!text) return Fail(text.error());
    auto parsed = Parse(text.value(), key + ".json");
    // Returning here, before the insertion, keeps failures out of the cache, so a later call tries
    // the asset again.
    if (!parsed) return parsed;
    std::lock_guard lock(g_cacheMutex);
    // Another caller may have loaded it meanwhile; keep the first so pointers stay shared.
    return Cache().emplace(key, parsed.value()).first->second;
}

// Drops just the cache's own references. Controllers still held elsewhere stay alive, and a later
// Load of the same name builds a new object, so pointers from before and after the call differ.
void AnimatorController::ClearCache() {
    std::lock_guard lock(g_cacheMutex);
    Cache().clear();
}

const char* AnimParamTypeName(AnimParamType t) {
    switch (t) {
    case AnimParamType::Trigger:
        return "trigger";
    case AnimParamType::Bool:
        return "bool";
    case AnimParamType::Float:
        return "float";
    }
    // Reached only for a value outside the three enumerators, and gives messages a printable
    // string instead of null.
    return "?";
}

} // namespace engine
