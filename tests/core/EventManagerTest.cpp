// The string bus: registration identity, order, the next-frame queue and the no-bus cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventEnums.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "engine/platform/Log.h"
#include "engine/testing/Harness.h"

namespace coretest {

// Handlers append to a vector shared by the listeners, so one comparison checks both who ran and
// in what order. The pointer is borrowed, and a default-constructed listener has none, so A and B
// must not run until it is set.
class Listener : public engine::Component {
public:
    Listener() = default;
    Listener(std::string id_, std::vector<std::string>* trace_) : id(std::move(id_)), trace(trace_) {}
    std::string id;
    std::vector<std::string>* trace = nullptr;
    // The entry joins the id and the method, so "a.A" and "b.A" tell two targets apart and "a.A"
    // and "a.B" tell two methods apart.
    void A() { trace->push_back(id + ".A"); }
    void B() { trace->push_back(id + ".B"); }
};

// Handler declared on a base class, registered through the derived object.
class BaseHandler : public engine::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
// Stays empty so that &BaseHandler::Hit, used through a DerivedHandler pointer, pairs a derived
// object with a member pointer of the base class.
class DerivedHandler : public BaseHandler {};

class EventManagerTest : public ::testing::Test {
protected:
    // Launch comes first because the objects are made in the running scene. The bus is placed here
    // so that the static calls in each test have one to find.
    void SetUp() override {
        h.Launch();
        bus = h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
        a = h.GetScene().CreateObject("a")->AddComponent<Listener>("a", &trace);
        b = h.GetScene().CreateObject("b")->AddComponent<Listener>("b", &trace);
    }
    engine::Harness h;
    EventManager* bus = nullptr;
    Listener* a = nullptr;
    Listener* b = nullptr;
    std::vector<std::string> trace;
};

TEST_F(EventManagerTest, InstanceFindsThePlacedBusAndInitsIt) {
    // Must run before the first instance() call: the component exists already, but its dictionary
    // is filled only by that access.
    EXPECT_FALSE(bus->eventDictionary.has_value());
    EXPECT_EQ(EventManager::instance(), bus);
    EXPECT_TRUE(bus->eventDictionary.has_value());
}

TEST_F(EventManagerTest, ListenerRegisteredTwiceRunsTwiceAndOneStopLeavesOne) {
    EventManager::StartListening("X", a, &Listener::A);
    // An identical registration is not merged with the first one; it is a second entry, so one
    // raise gives two "a.A".
    EventManager::StartListening("X", a, &Listener::A);
    EventManager::TriggerEvent("X");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.A", "a.A"}));

    // Drops the two entries of the first raise, which would otherwise count in the next
    // comparison.
    trace.clear();
    // One stop takes away one of the two equal entries, not both, so the next raise leaves a
    // single "a.A".
    EventManager::StopListening("X", a, &Listener::A);
    EventManager::TriggerEvent("X");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.A"}));
}

TEST_F(EventManagerTest, RemovalMatchesTargetAndMethodNotTheCallbackObject) {
    EventManager::StartListening("X", a, &Listener::A);
    EventManager::StartListening("X", a, &Listener::B);
    // X now holds a.A, a.B and b.A. Removing by target alone would also lose a.B, and removing by
    // method alone would also lose b.A, so the trace shows which halves of the identity were
    // compared.
    EventManager::StartListening("X", b, &Listener::A);
    // Same method on another target, and another method on the same target, stay.
    EventManager::StopListening("X", a, &Listener::A);
    EventManager::TriggerEvent("X");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.B", "b.A"}));

    // Explicit keys: a different lambda with the same key removes the registration.
    int calls = 0;
    EventManager::StartListening("Y", engine::ListenerKey::Custom(a, 7), [&] { ++calls; });
    // Same target but number 8 instead of 7, so nothing matches and the following raise still
    // takes calls to 1.
    EventManager::StopListening("Y", engine::ListenerKey::Custom(a, 8));
    EventManager::TriggerEvent("Y");
    EXPECT_EQ(calls, 1);
    // Removal is given only the key, no callback. With the matching number the entry goes, and
    // calls stays at 1 after another raise.
    EventManager::StopListening("Y", engine::ListenerKey::Custom(a, 7));
    EventManager::TriggerEvent("Y");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, BaseClassHandlerThroughDerivedObjectIsOneIdentity) {
    auto* d = h.GetScene().CreateObject("d")->AddComponent<DerivedHandler>();
    // Registered through the derived pointer and stopped through the base pointer. Both must
    // reduce to one identity; if they did not, the stop would miss and hits would be 1.
    EventManager::StartListening("X", d, &BaseHandler::Hit);
    EventManager::StopListening("X", static_cast<BaseHandler*>(d), &BaseHandler::Hit);
    EventManager::TriggerEvent("X");
    EXPECT_EQ(d->hits, 0);
}

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderPerName) {
    EventManager::StartListening("X", b, &Listener::A);
    // A registration under another name sits between those for X. It must neither disturb their
    // order nor show up as "a.B" when X is raised.
    EventManager::StartListening("Y", a, &Listener::B);
    EventManager::StartListening("X", a, &Listener::A);
    EventManager::StartListening("X", b, &Listener::B);
    EventManager::TriggerEvent("X");
    EXPECT_EQ(trace, (std::vector<std::string>{"b.A", "a.A", "b.B"}));
}

TEST_F(EventManagerTest, UnknownNameDoesNothingAndNamesAreExact) {
    EventManager::StartListening("OnSetLevelTimeOut", a, &Listener::A);
    EventManager::TriggerEvent("Nobody");
    // Differs from the registered name only in the case of its first letter, so a lookup that
    // ignored case would leave an entry in the trace.
    EventManager::TriggerEvent("onSetLevelTimeOut");
    EventManager::StopListening("Nobody", a, &Listener::A);
    EXPECT_TRUE(trace.empty());
    // The listener was registered with a literal and is raised through the constant, so the two
    // texts must be equal for the one entry to appear.
    EventManager::TriggerEvent(EventKey::OnSetLevelTimeOut);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(EventManagerTest, EnumMembersRaiseUnderTheirNames) {
    // Listeners use plain strings and the raises use enum members, so ToString must give the exact
    // spelling. Members of different enums meet in the same set of names on the bus.
    EventManager::StartListening("DOUBLEDICE", a, &Listener::A);
    EventManager::StartListening("CANCEL_WHEN_SPAWN_NEWWAVE", a, &Listener::B);
    EventManager::TriggerEvent(ToString(GameEvents::DOUBLEDICE));
    EventManager::TriggerEvent(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE));
    // Nobody listens to this one, so it must add nothing to the two entries.
    EventManager::TriggerEvent(ToString(GameEvents::RATE_NOTRATE));
    EXPECT_EQ(trace, (std::vector<std::string>{"a.A", "a.B"}));
}

TEST_F(EventManagerTest, RegistrationChangesDuringARaiseAreSafe) {
    int late = 0;
    // While X is being raised, the callback removes itself, adds another listener to X and adds a
    // new name, so both the list being walked and the set of names change mid-raise. The first
    // raise swaps key 1 for key 2, and the second runs key 2 and takes late from 0 to 1.
    EventManager::StartListening("X", engine::ListenerKey::Custom(a, 1), [&] {
        EventManager::StopListening("X", engine::ListenerKey::Custom(a, 1));
        EventManager::StartListening("X", engine::ListenerKey::Custom(a, 2), [&] { ++late; });
        EventManager::StartListening("NewName", engine::ListenerKey::Custom(a, 3), [] {});
    });
    EventManager::TriggerEvent("X");
    EXPECT_EQ(late, 0); // added during the raise: runs from the next raise
    EventManager::TriggerEvent("X");
    EXPECT_EQ(late, 1);
}

TEST_F(EventManagerTest, QueuedEventsRunOnTheNextStepIncludingOnesQueuedWhileDraining) {
    // The queue starts as first, a.A. Running first puts nested behind a.A, and running nested
    // puts nested2 at the end, so one step runs all four in the order they were queued.
    EventManager::AddEventNextFrame([&] {
        trace.push_back("first");
        EventManager::AddEventNextFrame([&] {
            trace.push_back("nested");
            EventManager::AddEventNextFrame([&] { trace.push_back("nested2"); });
        });
    });
    // The target-and-method form joins the same queue as the lambdas, which is why a.A lands
    // between first and nested.
    EventManager::AddEventNextFrame(a, &Listener::A);
    EXPECT_TRUE(trace.empty());
    h.StepFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "a.A", "nested", "nested2"}));
    EXPECT_TRUE(bus->eventStack.empty());
    // A further step must not replay anything: the trace stays at four entries.
    h.StepFrame();
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(EventManagerTest, QueueWaitsWhileTheBusIsDisabled) {
    EventManager::AddEventNextFrame([&] { trace.push_back("q"); });
    // Disabling the bus holds the queue back without emptying it: two steps pass and the entry is
    // still pending.
    bus->SetEnabled(false);
    h.StepFrames(2);
    EXPECT_TRUE(trace.empty());
    bus->SetEnabled(true);
    h.StepFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"q"}));
}

TEST_F(EventManagerTest, DestroyedBusTurnsStopAndTriggerIntoNoOps) {
    EventManager::StartListening("X", a, &Listener::A);
    // Only the bus object goes; a stays alive with its registration never removed. No step runs
    // before the calls below, so they must already treat the bus as gone.
    bus->Owner().Destroy();
    EventManager::StopListening("X", a, &Listener::A);
    EventManager::TriggerEvent("X");
    EXPECT_TRUE(trace.empty());
    // A null result also shows that asking does not build a replacement bus.
    EXPECT_EQ(EventManager::instance(), nullptr);
}

// Components that follow the convention: register when enabled, remove when disabled.
class ConventionListener : public engine::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    void OnEnable() override {
        EventManager::StartListening(EventKey::OnSetLevelTimeOut, this, &ConventionListener::Hit);
    }
    // Also runs during teardown, when the bus may already be destroyed, so StopListening has to
    // accept a missing bus.
    void OnDisable() override {
        EventManager::StopListening(EventKey::OnSetLevelTimeOut, this, &ConventionListener::Hit);
    }
};

TEST(EventManagerNoBus, NothingIsCreatedAndEveryCallIsSafe) {
    engine::Harness h;
    h.Launch();
    // Empties the log after launch, so a warning found at the end comes from the calls below and
    // not from startup.
    engine::Log::ClearLines();
    int calls = 0;
    // The address of calls serves as the key's target: a key needs an identity, not a component.
    EventManager::StopListening("X", engine::ListenerKey::Custom(&calls, 0));
    EventManager::StartListening("X", engine::ListenerKey::Custom(&calls, 0), [&] { ++calls; });
    EventManager::TriggerEvent("X");
    EventManager::AddEventNextFrame([&] { ++calls; });
    h.StepFrame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EventManager::instance(), nullptr);
    EXPECT_EQ(h.GetScene().FindObject("EventManager", true), nullptr);
    // One warning from any of the calls is enough; the loop does not check which of them logged
    // it.
    bool warned = false;
    for (auto& line : engine::Log::Lines())
        warned |= line.level == engine::LogLevel::Warning;
    EXPECT_TRUE(warned);
}

TEST(EventManagerTeardown, ListenersDisabledAfterTheBusDiedAreNoOps) {
    engine::Harness h;
    h.Launch();
    // Teardown destroys the bus first (creation order), then disables the listener.
    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    auto* l = h.GetScene().CreateObject("l")->AddComponent<ConventionListener>();
    // Proves that the listener really registered. Without this raise, the test could pass with
    // nothing to remove at teardown.
    EventManager::TriggerEvent(EventKey::OnSetLevelTimeOut);
    EXPECT_EQ(l->hits, 1);
    // Quitting disables the listener after its bus has died, so OnDisable calls StopListening with
    // no bus. Getting past this line is the real check.
    h.Quit();
    EXPECT_FALSE(h.Running());
}

TEST(EventKeyNames, EveryValueEqualsItsFieldName) {
// Pairs a constant's value with its own identifier as text: KEY(OnSpawnAfterLose) gives the value
// of EventKey::OnSpawnAfterLose and "OnSpawnAfterLose". The expected name is therefore never typed
// by hand, but a constant left out of the list goes unchecked.
#define KEY(n) std::pair<std::string, std::string>(EventKey::n, #n)
    const std::vector<std::pair<std::string, std::string>> keys = {
        KEY(OnEnableClaimNBoxUI),       KEY(OnDisableClaimNBoxUI),    KEY(OnSetNBoxTimeTxt),
        KEY(OnSetInterTimeRunning),     KEY(OnSetInterTimeOut),       KEY(OnSetInterCdTimeText),
        KEY(OnSetX2ManaSpdTimeRunning), KEY(OnSetX2ManaSpdTimeOut),   KEY(OnSetX2ManaSpdTimeText),
        KEY(OnSpawnAfterLose),          KEY(OnSetFreeGemTimeRunning), KEY(OnSetFreeGemTimeOut),
        KEY(OnSetFreeGemTimeText),      KEY(OnSetLevelTimeOut),       KEY(OnSetLevelTimeText)};
#undef KEY
    for (auto& [value, name] : keys)
        EXPECT_EQ(value, name);
}

TEST(EventEnumNames, MembersReadAsTheirNames) {
    EXPECT_EQ(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), "CANCEL_WHEN_SPAWN_NEWWAVE");
    EXPECT_EQ(ToString(GameEvents::DOUBLEDICE), "DOUBLEDICE");
    EXPECT_EQ(ToString(GameEvents::CALCULATETOTALDICEVALUE), "CALCULATETOTALDICEVALUE");
    EXPECT_EQ(ToString(GameEvents::RATE_NOTRATE), "RATE_NOTRATE");
    EXPECT_EQ(ToString(BtnEvents::UPGRADE), "UPGRADE");
    EXPECT_EQ(ToString(UnitEvents::WARRIOR_ABILITY), "WARRIOR_ABILITY");
    // A number that has no name gives an empty string instead of failing.
    EXPECT_EQ(ToString(static_cast<GameEvents>(9)), "");
}

} // namespace coretest
