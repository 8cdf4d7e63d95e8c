// Every ordering rule of the component lifecycle, one row each.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "support/Probe.h"

using namespace engine;
using namespace testsupport;

namespace {

// Runs a table of lifecycle rules, one test per row. A row's build function fills scene 0 during
// launch, its act function then drives the running engine, and the hook names that probes wrote to
// the trace are compared with the expected list. Ctx carries the objects from build to act, looked
// up by name. Markers such as "returned" are pushed into the same trace, which shows whether a
// hook ran inside a call or after it.
struct Ctx {
    std::map<std::string, SceneObject*> obj;
    // A handle rather than a plain pointer, because the destroy row checks that it reads empty
    // once the object is gone; the pointers in obj give no such sign.
    Ref<SceneObject> kept;
};

struct Case {
    const char* name;
    // Component type names in the order their hooks should run. Types left out come after the
    // listed ones, as Gamma does in the first row.
    std::vector<std::string> order;
    std::function<void(Scene&, Trace&, Ctx&)> build;
    // Runs after launch, so the creation and enable hooks of objects active at load are already in
    // the trace.
    std::function<void(Harness&, Trace&, Ctx&)> act;
    // Written without the fixed-step entries, which the test strips before comparing.
    Trace expected;
};

// GoogleTest finds this overload by argument lookup and prints the row's name; without it a
// failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

SceneObject* Make(Scene& s, Ctx& ctx, const std::string& name, SceneObject* parent = nullptr,
                  bool active = true) {
    SceneObject* o = s.CreateObject(name, parent);
    // Set before the caller adds components, so an object made inactive holds back their creation
    // hooks.
    o->SetActive(active);
    // Names must be unique within a row, since a repeated one replaces the earlier entry.
    ctx.obj[name] = o;
    return o;
}

std::vector<Case> Cases() {
    return {
        {"scene start runs creation then enable per component in execution order",
         {"Beta", "Alpha"},
         [](Scene& s, Trace& t, Ctx& c) {
             // Objects and components are added in the order g, a, b, the reverse of what is
             // expected, so only the execution order can explain b, a, g. Creation and enable come
             // as a pair per component, whereas all starts finish before the first update.
             SceneObject* o1 = Make(s, c, "o1");
             AddProbe<Gamma>(*o1, "g", t);
             AddProbe<Alpha>(*o1, "a", t);
             AddProbe<Beta>(*Make(s, c, "o2"), "b", t);
         },
         [](Harness& h, Trace&, Ctx&) { h.StepFrame(); },
         {"b.create", "b.enable", "a.create", "a.enable", "g.create", "g.enable", "b.start", "a.start",
          "g.start", "b.update", "a.update", "g.update"}},

        {"objects inactive at load get no hooks until first activated",
         {},
         [](Scene& s, Trace& t, Ctx& c) { AddProbe(*Make(s, c, "o", nullptr, false), "p", t); },
         [](Harness& h, Trace& t, Ctx& c) {
             // Two whole frames pass without an entry: "activate" is the first line expected.
             h.StepFrames(2);
             t.push_back("activate");
             // Creation and enable land between the two markers, so they run inside SetActive;
             // start waits for the next frame.
             c.obj["o"]->SetActive(true);
             t.push_back("returned");
             h.StepFrame();
         },
         {"activate", "p.create", "p.enable", "returned", "p.start", "p.update"}},

        {"a disabled component is created but not enabled, started or updated",
         {},
         [](Scene& s, Trace& t, Ctx& c) { AddProbe(*Make(s, c, "o"), "p", t)->SetEnabled(false); },
         [](Harness& h, Trace& t, Ctx& c) {
             h.StepFrame();
             t.push_back("enable");
             // Creation already ran at load because the object was active, so enabling adds just
             // p.enable and the next frame runs start.
             c.obj["o"]->GetComponent<Probe>()->SetEnabled(true);
             h.StepFrame();
         },
         {"p.create", "enable", "p.enable", "p.start", "p.update"}},

        {"instantiating an active template runs the clone's hooks inside the call",
         {},
         [](Scene&, Trace&, Ctx&) {},
         [](Harness& h, Trace& t, Ctx&) {
             // The template's own probe logs nothing. The single t.create and t.enable come from
             // the clone.
             SceneObject* tpl = Templates::Create("tpl");
             AddProbe(*tpl, "t", t);
             SceneObject* hidden = Templates::Create("hidden");
             // The clone copies the inactive state, so the second Instantiate adds nothing before
             // "returned hidden".
             hidden->SetActive(false);
             AddProbe(*hidden, "h", t);
             h.GetScene().Instantiate(*tpl);
             t.push_back("returned");
             h.GetScene().Instantiate(*hidden);
             t.push_back("returned hidden");
         },
         {"t.create", "t.enable", "returned", "returned hidden"}},

        {"a component added at runtime runs creation and enable at once",
         {},
         [](Scene& s, Trace&, Ctx& c) { Make(s, c, "o"); },
         [](Harness& h, Trace& t, Ctx& c) {
             h.StepFrame();
             AddProbe(*c.obj["o"], "p", t);
             t.push_back("returned");
             h.StepFrame();
         },
         {"p.create", "p.enable", "returned", "p.start", "p.update"}},

        {"a component enabled during the update phase starts and updates from the next frame",
         {},
         [](Scene& s, Trace& t, Ctx& c) {
             AddProbe(*Make(s, c, "b", nullptr, false), "b", t);
             Probe* a = AddProbe(*Make(s, c, "a"), "a", t);
             // b is made before a, so it comes first in the second frame, even though it was
             // activated later.
             SceneObject* b = c.obj["b"];
             a->onUpdate = [b](Probe& self) {
                 self.onUpdate = nullptr;
                 b->SetActive(true);
             };
         },
         [](Harness& h, Trace&, Ctx&) { h.StepFrames(2); },
         {"a.create", "a.enable", "a.start", "a.update", "b.create", "b.enable", "b.start", "b.update",
          "a.update"}},

        {"a component disabled earlier in the same phase is skipped",
         {"Alpha", "Beta"},
         [](Scene& s, Trace& t, Ctx& c) {
             Probe* a = AddProbe<Alpha>(*Make(s, c, "a"), "a", t);
             Probe* b = AddProbe<Beta>(*Make(s, c, "b"), "b", t);
             // Alpha runs before Beta, so b is disabled after its start but before its turn to
             // update: b.disable appears where b.update would have been.
             a->onUpdate = [b](Probe&) { b->SetEnabled(false); };
         },
         [](Harness& h, Trace&, Ctx&) { h.StepFrame(); },
         {"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start", "a.update", "b.disable"}},

        {"activation inside a hook is immediate and nested",
         {},
         [](Scene& s, Trace& t, Ctx& c) {
             SceneObject* x = Make(s, c, "x", nullptr, false);
             AddProbe(*x, "x", t);
             Probe* a = AddProbe(*Make(s, c, "a"), "a", t);
             // x's two hooks finish before SetActive returns, which puts them between a.enable and
             // a.after. It all happens during launch, so act has nothing to do.
             a->onEnable = [x](Probe& self) {
                 x->SetActive(true);
                 self.Log("after");
             };
         },
         [](Harness&, Trace&, Ctx&) {},
         {"a.create", "a.enable", "x.create", "x.enable", "a.after"}},

        {"a hierarchy changes pre-order, components in list order",
         {},
         [](Scene& s, Trace& t, Ctx& c) {
             // Kept inactive while the tree is built, so a single SetActive call below triggers
             // the hooks of the whole hierarchy.
             SceneObject* root = Make(s, c, "root", nullptr, false);
             AddProbe(*root, "r1", t);
             AddProbe(*root, "r2", t);
             SceneObject* c1 = Make(s, c, "c1", root);
             AddProbe(*c1, "c1", t);
             // A grandchild under c1, expected before c2: a branch is finished before the next
             // sibling begins.
             AddProbe(*Make(s, c, "g1", c1), "g1", t);
             AddProbe(*Make(s, c, "c2", root), "c2", t);
             AddProbe(*Make(s, c, "off", root, false), "off", t);
         },
         [](Harness&, Trace&, Ctx& c) {
             // off stays silent because its own flag is false, whatever its parent does.
             c.obj["root"]->SetActive(true);
             // Deactivation walks the tree in the same order as activation, not in reverse.
             c.obj["root"]->SetActive(false);
         },
         {"r1.create", "r1.enable", "r2.create", "r2.enable", "c1.create", "c1.enable", "g1.create",
          "g1.enable", "c2.create", "c2.enable", "r1.disable", "r2.disable", "c1.disable", "g1.disable",
          "c2.disable"}},

        {"destroying runs every disable hook before the destroy hooks, then handles read empty",
         {},
         [](Scene& s, Trace& t, Ctx& c) {
             SceneObject* o = Make(s, c, "o");
             AddProbe(*o, "a", t);
             AddProbe(*Make(s, c, "child", o), "b", t);
             c.kept = o;
         },
         [](Harness&, Trace& t, Ctx& c) {
             t.clear();
             c.obj["o"]->Destroy();
             // Read straight after Destroy with no frame in between, so the handle must empty
             // within the call itself.
             t.push_back(c.kept ? "still there" : "empty");
         },
         {"a.disable", "b.disable", "a.destroy", "b.destroy", "empty"}},

        {"inactive objects and their children get no frame hooks",
         {},
         [](Scene& s, Trace& t, Ctx& c) {
             SceneObject* o = Make(s, c, "o");
             AddProbe(*o, "p", t);
             AddProbe(*Make(s, c, "child", o), "k", t);
         },
         [](Harness& h, Trace& t, Ctx& c) {
             h.StepFrame();
             c.obj["o"]->SetActive(false);
             t.clear();
             h.StepFrames(3);
             // The child is already inactive through its parent, so clearing its own flag fires no
             // hook. It does keep the child out when the parent returns.
             c.obj["child"]->SetActive(false);
             // Only p comes back, with enable and update: creation and start are not repeated on
             // reactivation.
             c.obj["o"]->SetActive(true);
             h.StepFrame();
         },
         {"p.enable", "p.update"}},
    };
}

class LifecycleOrder : public ::testing::TestWithParam<Case> {
protected:
    // Both registries are static and would leak into the next row, and the scene builder captures
    // this test's locals by reference.
    void TearDown() override {
        Engine::ClearSceneRegistry();
        Templates::ClearAll();
    }
};

TEST_P(LifecycleOrder, FollowsTheRule) {
    const Case& c = GetParam();
    Trace trace;
    Ctx ctx;
    EngineConfig cfg;
    Engine::RegisterScene(0, "test", [&](Scene& s) {
        // Set before build adds any component, so the order already applies to the hooks that run
        // at launch.
        s.GetEngine().SetExecutionOrder(c.order);
        c.build(s, trace, ctx);
    });
    // Declared after the trace and ctx so that it is destroyed first, while the locals its scene
    // refers to are still alive.
    Harness h(cfg);
    h.Launch();
    c.act(h, trace, ctx);
    Trace filtered;
    for (auto& line : trace) {
        // The number of physics steps in a frame depends on accumulated time, which these rules do
        // not cover.
        if (!line.ends_with(".fixed")) filtered.push_back(line);
    }
    EXPECT_EQ(filtered, c.expected) << c.name;
}

// Rows become tests numbered from 0, so inserting one shifts the numbers after it; the row name
// identifies a failure.
INSTANTIATE_TEST_SUITE_P(Rules, LifecycleOrder, ::testing::ValuesIn(Cases()));

} // namespace
