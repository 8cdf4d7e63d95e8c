// The three accessor forms: search, create, liveness and what they never do.
#include <gtest/gtest.h>

#include "core/FindOnly.h"
#include "core/SelfRegistered.h"
#include "core/Singleton.h"
#include "engine/testing/Harness.h"

namespace coretest {

// Passes itself as the template argument, so the accessor is typed for this class. The two fields
// reveal from outside whether its hooks ran.
class CoreTestManager : public Singleton<CoreTestManager> {
public:
    int updates = 0;
    bool created = false;
    void OnCreate() override { created = true; }
    void OnUpdate() override { ++updates; }
};

// Its accessor only searches: with no such component in the scene, the caller gets null and must
// handle it.
class CoreTestSound : public engine::Component {
public:
    static CoreTestSound* instance() { return FindOnly<CoreTestSound>::Get(); }
};

class CoreTestAnalytics : public engine::Component {
public:
    static CoreTestAnalytics* m_Instance() { return SelfRegistered<CoreTestAnalytics>::Get(); }
    // The slot is filled here, so the accessor stays null until the component's create hook has
    // run.
    void OnCreate() override { SelfRegistered<CoreTestAnalytics>::Register(*this); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    engine::Harness h;
};

TEST_F(SingletonTest, NoInstanceCreatesOneObjectNamedAfterTheTypeWithItsHooksRun) {
    // Nothing was placed in the scene, so this call has to make the object, named after the type,
    // and run its create hook before returning.
    CoreTestManager* m = CoreTestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Owner().Name(), "CoreTestManager");
    EXPECT_TRUE(m->created);
    EXPECT_TRUE(m->IsActiveAndEnabled());
    EXPECT_EQ(CoreTestManager::Instance(), m);
    EXPECT_EQ(h.GetScene().FindAll<CoreTestManager>().size(), 1u);
}

TEST_F(SingletonTest, TwoInTheSceneGivesTheFirstAndLeavesTheSecondRunning) {
    auto* first = h.GetScene().CreateObject("first")->AddComponent<CoreTestManager>();
    auto* second = h.GetScene().CreateObject("second")->AddComponent<CoreTestManager>();
    EXPECT_EQ(CoreTestManager::Instance(), first);
    // The second component is neither destroyed nor switched off: two steps give it two updates
    // although Instance() never returns it.
    h.StepFrames(2);
    EXPECT_EQ(second->updates, 2);
    EXPECT_EQ(h.GetScene().FindAll<CoreTestManager>().size(), 2u);
}

TEST_F(SingletonTest, AnInactiveInstanceIsFoundRatherThanDuplicated) {
    engine::SceneObject* o = h.GetScene().CreateObject("hidden");
    // Switched off before the component is added, so a search limited to active objects would miss
    // it and make a duplicate.
    o->SetActive(false);
    auto* m = o->AddComponent<CoreTestManager>();
    EXPECT_EQ(CoreTestManager::Instance(), m);
}

TEST_F(SingletonTest, DestroyedInstanceReadsEmptyAndTheSearchRunsAgain) {
    auto* first = h.GetScene().CreateObject("first")->AddComponent<CoreTestManager>();
    auto* second = h.GetScene().CreateObject("second")->AddComponent<CoreTestManager>();
    ASSERT_EQ(CoreTestManager::Instance(), first);
    // No step follows, so the cached slot must read empty at once. The next Instance() then
    // searches again and finds second instead of creating an object.
    first->Owner().Destroy();
    EXPECT_EQ(CoreTestManager::CachedInstance(), nullptr);
    EXPECT_EQ(CoreTestManager::Instance(), second);
    second->Owner().Destroy();
    // Both are gone by now, so the search finds nothing and creation is the only way left to
    // return an instance.
    h.StepFrame();
    CoreTestManager* made = CoreTestManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "CoreTestManager");
}

TEST_F(SingletonTest, AReloadedGameLeavesNoStaleSlot) {
    CoreTestManager* before = CoreTestManager::Instance();
    // Marks the old instance. If its slot outlived the relaunch, the read below would find 42
    // instead of 0.
    before->updates = 42;
    h.Relaunch();
    CoreTestManager* after = CoreTestManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->updates, 0);
    // Comparing addresses ties the new instance to the object in the relaunched scene.
    EXPECT_EQ(&after->Owner(), h.GetScene().FindObject("CoreTestManager"));
}

TEST_F(SingletonTest, FindOnlyReturnsNothingCreatesNothingAndSearchesAgain) {
    EXPECT_EQ(CoreTestSound::instance(), nullptr);
    EXPECT_EQ(h.GetScene().FindObject("CoreTestSound", true), nullptr);
    // The failed lookup above must not be remembered: once a component exists, the next call finds
    // it.
    auto* s = h.GetScene().CreateObject("Sound")->AddComponent<CoreTestSound>();
    EXPECT_EQ(CoreTestSound::instance(), s);
    s->Owner().Destroy();
    EXPECT_EQ(CoreTestSound::instance(), nullptr);
}

TEST_F(SingletonTest, SelfRegisteredReadsOnlyItsSlotAndSurvivesSceneLoads) {
    EXPECT_EQ(CoreTestAnalytics::m_Instance(), nullptr);
    auto* a = h.GetScene().CreateObject("Analytics")->AddComponent<CoreTestAnalytics>();
    EXPECT_EQ(CoreTestAnalytics::m_Instance(), a);
    // OnCreate does nothing but register, yet the owner is expected to be marked as surviving. The
    // flag is checked here; no scene is actually loaded.
    EXPECT_TRUE(a->Owner().SurvivesSceneLoad());
    a->Owner().Destroy();
    EXPECT_EQ(CoreTestAnalytics::m_Instance(), nullptr);
}

} // namespace coretest
