/*
 * Gives animation tests a launched engine and one ordered log of what an animator does. The
 * fixture registers a hook kind whose objects write state enters and exits to the log, and
 * animators built by its helper write their clip events to the same log, so a test can check how
 * the two interleave. Tests parse a controller from JSON, put it on a new object and take the log
 * to compare. Optional callbacks let a test act from inside a hook or an event.
 */
#pragma once
// A launched engine, a recording hook kind "Rec" and helpers to put controllers on objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

namespace animtest {

using namespace engine;

// Receives clip events like a game component would.
class EventSink : public Component {
public:
    std::vector<std::string> got;
    std::function<void(EventSink&, std::string_view)> onEvent;
    // Records before calling onEvent, so the callback already finds its own event in got. Returns
    // true whatever the name is.
    bool OnAnimationEvent(std::string_view name) override {
        got.emplace_back(name);
        if (onEvent) onEvent(*this, name);
        return true;
    }
};

class AnimFixture : public ::testing::Test {
protected:
    // Hooks and events in one log: "enter:A:1", "exit:A:1", "event:hit".
    std::vector<std::string> log;
    std::function<void(Animator&, const HookDesc&, bool enter)> onHook;
    Harness h;

    void SetUp() override {
        // Registered before launch, so the kind is known before the engine runs anything that
        // could ask for it.
        RegisterRecorder("Rec");
        h.Launch();
    }
    void TearDown() override {
        // Hook kinds are held statically and the registered factory captures this fixture. Left in
        // place, it would point to a destroyed object when the next test runs.
        Animator::ClearHookKinds();
        Engine::ClearSceneRegistry();
    }

    void RegisterRecorder(const std::string& kind) {
        class Rec : public AnimStateHook {
        public:
            explicit Rec(AnimFixture& f) : f_(f) {}
            void OnStateEnter(Animator& a, const HookDesc& d) override { Note(a, d, true); }
            void OnStateExit(Animator& a, const HookDesc& d) override { Note(a, d, false); }

        private:
            void Note(Animator& a, const HookDesc& d, bool enter) {
                // The state name is read at the moment of the call, so "exit:A:1" also shows that
                // the animator still reported A during its exit.
                f_.log.push_back((enter ? "enter:" : "exit:") + a.CurrentStateName() + ":" +
                                 std::to_string(d.value));
                // Called after the entry is written, so anything the callback triggers is logged
                // behind its cause.
                if (f_.onHook) f_.onHook(a, d, enter);
            }
            AnimFixture& f_;
        };
        // Each request gets a new recorder, but all of them write to this one fixture.
        Animator::RegisterHookKind(kind, [this](const HookDesc&) { return std::make_unique<Rec>(*this); });
    }

    // A parse error is reported with its text and gives null, and the test goes on, so a caller
    // that needs the controller must check it.
    static AnimatorController::Ptr Controller(std::string_view json) {
        auto c = AnimatorController::Parse(json, "test.json");
        EXPECT_TRUE(c.ok()) << c.error();
        return c.ok() ? c.value() : nullptr;
    }

    // An animator on a new active object; its clip events go to the log too.
    Animator* Make(const AnimatorController::Ptr& controller, const std::string& name = "unit") {
        auto* a = h.GetScene().CreateObject(name)->AddComponent<Animator>(controller);
        // Set after the component has been added, so an event raised while adding it would not
        // reach the log.
        a->eventListener = [this](Animator&, std::string_view e) {
            log.push_back("event:" + std::string(e));
        };
        return a;
    }
    Animator* Make(std::string_view json) { return Make(Controller(json)); }

    // Leaves the log empty, so successive takes show only what happened in between.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

} // namespace animtest
