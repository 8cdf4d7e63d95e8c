// The typed hubs and the parameter registry: identity, order, arguments and empty lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataEvent.h"
#include "core/EventManagerWithParam.h"
#include "core/GameEvent.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/testing/Harness.h"

namespace coretest {

// Checks two ways of passing events to listeners: the typed hubs, scene components that hold one
// callback list per event, and EventManagerWithParam, a static registry for each argument type,
// keyed by hub object. The listener turns each call into a short text, so one comparison covers
// which callback ran, in what order and with which arguments. Hub lists keep repeated additions,
// while the registry ignores them.
class HubListener : public engine::Component {
public:
    std::vector<std::string> got;
    void BeginFight() { got.push_back("fight"); }
    void Sumo(int target) { got.push_back("sumo" + std::to_string(target)); }
    // Adds up the three components so that one number covers them all: (1, 2, 3) gives knock6.
    void Knock(glm::vec3 p) { got.push_back("knock" + std::to_string(static_cast<int>(p.x + p.y + p.z))); }
    void Claim(UpgrdAdsID id, int level) {
        got.push_back("claim" + std::to_string(static_cast<int>(id)) + "/" + std::to_string(level));
    }
    void Skill(int index, const std::string& des) { got.push_back("skill" + std::to_string(index) + des); }
    void Tut(TUTORIAL t) { got.push_back("tut" + std::to_string(static_cast<int>(t))); }
    void Star(int n) { got.push_back("star" + std::to_string(n)); }

    // The registration convention of the game's components.
    void OnEnable() override { UnitEvent::Instance()->OnBeginFight.Add(this, &HubListener::BeginFight); }
    void OnDisable() override { UnitEvent::Instance()->OnBeginFight.Remove(this, &HubListener::BeginFight); }
};

// Creates a before b, and each subscribes to OnBeginFight as it is enabled, so both are already in
// that list when a test starts.
class EventHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Launch();
        a = h.GetScene().CreateObject("a")->AddComponent<HubListener>();
        b = h.GetScene().CreateObject("b")->AddComponent<HubListener>();
    }
    engine::Harness h;
    HubListener* a = nullptr;
    HubListener* b = nullptr;
};

TEST_F(EventHubTest, AHubNotInTheSceneIsCreatedOnFirstUse) {
    // The listeners' OnEnable has already created this hub. The three below are first asked for
    // here.
    UnitEvent* hub = UnitEvent::Instance();
    EXPECT_EQ(hub->Owner().Name(), "UnitEvent");
    EXPECT_EQ(GameEvent::Instance()->Owner().Name(), "GameEvent");
    EXPECT_EQ(UIEvent::Instance()->Owner().Name(), "UIEvent");
    EXPECT_EQ(DataEvent::Instance()->Owner().Name(), "DataEvent");
}

TEST_F(EventHubTest, RaiseCallsInOrderAndDeactivationRemovesTheListener) {
    UnitEvent::Instance()->BeginFight();
    EXPECT_EQ(a->got.size(), 1u);
    EXPECT_EQ(b->got.size(), 1u);

    std::vector<std::string> order;
    // The number in the key tells apart several callbacks registered for the same owner.
    UnitEvent::Instance()->OnBeginFight.Add(engine::ListenerKey::Custom(this, 0),
                                            [&] { order.push_back("late"); });
    // Deactivating runs OnDisable, which takes a out of the list. The next raise reaches b and
    // "late" only.
    a->Owner().SetActive(false);
    UnitEvent::Instance()->BeginFight();
    EXPECT_EQ(a->got.size(), 1u);
    EXPECT_EQ(b->got.size(), 2u);
    // Enabling subscribes a again at the end of the list, behind "late".
    a->Owner().SetActive(true);
    UnitEvent::Instance()->OnBeginFight.Add(engine::ListenerKey::Custom(this, 1),
                                            [&] { order.push_back("last"); });
    UnitEvent::Instance()->BeginFight();
    EXPECT_EQ(a->got.size(), 2u);
    // "late" ran in the second and third raise, and "last", added after it, ran once and behind
    // it.
    EXPECT_EQ(order, (std::vector<std::string>{"late", "late", "last"}));
}

TEST_F(EventHubTest, TwiceAddedRunsTwiceAndRemovalTakesOne) {
    auto& list = UnitEvent::Instance()->OnSumoAttractEnemy;
    list.Add(a, &HubListener::Sumo);
    list.Add(a, &HubListener::Sumo);
    UnitEvent::Instance()->SumoAttractEnemy(3);
    EXPECT_EQ(a->got, (std::vector<std::string>{"sumo3", "sumo3"}));
    // Takes away one of the two entries, so the next raise adds a single "sumo4" to the two texts
    // already there.
    list.Remove(a, &HubListener::Sumo);
    UnitEvent::Instance()->SumoAttractEnemy(4);
    EXPECT_EQ(a->got.back(), "sumo4");
    EXPECT_EQ(a->got.size(), 3u);
}

TEST_F(EventHubTest, ArgumentsArriveAndEmptyListsDoNothing) {
    UnitEvent::Instance()->OnKnockBackAllPlayers.Add(a, &HubListener::Knock);
    DataEvent::Instance()->OnClaimUnitByVideo.Add(a, &HubListener::Claim);
    UIEvent::Instance()->OnSetUpgradePanelSkill.Add(a, &HubListener::Skill);
    GameEvent::Instance()->OnSetRateStar.Add(a, &HubListener::Star);

    UnitEvent::Instance()->KnockBackAllPlayers({1, 2, 3});
    DataEvent::Instance()->ClaimUnitByVideo(UpgrdAdsID::Ninja, 4);
    UIEvent::Instance()->SetUpgradePanelSkill(2, "x");
    GameEvent::Instance()->SetRateStar(5);
    // Nobody listens to these.
    GameEvent::Instance()->SetupUnitRandomType();
    // Raising an event with an empty list is allowed. The comparison below shows that none of
    // these calls reached a.
    UIEvent::Instance()->CheckEnoughMana();
    UnitEvent::Instance()->SpawnAfterLose(2);
    DataEvent::Instance()->UpgradePrestigeSuccess(UpgrdAdsID::Holigan);
    EXPECT_EQ(a->got, (std::vector<std::string>{"knock6", "claim3/4", "skill2x", "star5"}));
}

TEST_F(EventHubTest, SetupTutorialBelongsToTheClassAndOutlivesHubs) {
    // This list is static and outlasts each test, so it is emptied before use and again at the
    // end, when a is about to be destroyed.
    UIEvent::OnSetupTutorial.Clear();
    UIEvent::OnSetupTutorial.Add(a, &HubListener::Tut);
    // With the hub object gone, the static call still reaches the listener.
    UIEvent::Instance()->Owner().Destroy();
    UIEvent::SetupTutorial(static_cast<TUTORIAL>(2));
    EXPECT_EQ(a->got, (std::vector<std::string>{"tut2"}));
    UIEvent::OnSetupTutorial.Clear();
}

// Reuses the hub fixture. The int registry is static and holds callbacks into listeners that die
// with the harness, so it is cleared in TearDown, which runs before the fixture's members are
// destroyed.
class ParamRegistryTest : public EventHubTest {
protected:
    void TearDown() override { EventManagerWithParam<int>::Clear(); }
};

TEST_F(ParamRegistryTest, AddingACallbackAlreadyInTheListChangesNothing) {
    GameEvent* hub = GameEvent::Instance();
    EventManagerWithParam<int>::AddListener(hub, a, &HubListener::Star);
    EventManagerWithParam<int>::AddListener(hub, a, &HubListener::Star);
    EventManagerWithParam<int>::AddListener(hub, b, &HubListener::Star);
    // Three additions leave two entries, because the repeated pair of object and method is
    // dropped. The same method on b is a separate callback.
    EXPECT_EQ(EventManagerWithParam<int>::EventDictionaryWithParam()[hub].size(), 2u);
    EventManagerWithParam<int>::CallEvent(hub, 7);
    EXPECT_EQ(a->got, (std::vector<std::string>{"star7"}));
    EXPECT_EQ(b->got, (std::vector<std::string>{"star7"}));
}

TEST_F(ParamRegistryTest, KeysAreHubObjectsAndRemovalAndClearWork) {
    GameEvent* hub = GameEvent::Instance();
    // A second hub of the same type shows that the key is the object and not its class.
    GameEvent* other = h.GetScene().CreateObject("other")->AddComponent<GameEvent>();
    EventManagerWithParam<int>::AddListener(hub, a, &HubListener::Star);
    EventManagerWithParam<int>::AddListener(other, b, &HubListener::Star);
    EventManagerWithParam<int>::CallEvent(other, 1);
    EXPECT_TRUE(a->got.empty());
    EXPECT_EQ(b->got.size(), 1u);

    EventManagerWithParam<int>::RemoveListener(hub, a, &HubListener::Star);
    // Removing under an unknown key must do nothing, even when that key is null.
    EventManagerWithParam<int>::RemoveListener(nullptr, a, &HubListener::Star); // key without a list
    EventManagerWithParam<int>::CallEvent(hub, 2);
    EXPECT_TRUE(a->got.empty());

    EventManagerWithParam<int>::Clear();
    EventManagerWithParam<int>::CallEvent(other, 3);
    EXPECT_EQ(b->got.size(), 1u);
    EXPECT_TRUE(EventManagerWithParam<int>::EventDictionaryWithParam().empty());
}

TEST_F(ParamRegistryTest, EachArgumentTypeHasItsOwnRegistry) {
    GameEvent* hub = GameEvent::Instance();
    int ints = 0;
    // The same hub serves as key for both types, so only the argument type separates the
    // registries.
    EventManagerWithParam<int>::AddListener(hub, engine::ListenerKey::Custom(this, 0), [&](int) { ++ints; });
    EventManagerWithParam<float>::CallEvent(hub, 1.0f);
    EXPECT_EQ(ints, 0);
    // Raising an event without listeners must not leave an empty entry behind.
    EXPECT_TRUE(EventManagerWithParam<float>::EventDictionaryWithParam().empty());
}

} // namespace coretest
