// Registration identity is (target, method); raises run over a snapshot.
#include <gtest/gtest.h>

#include "engine/core/Multicast.h"

using engine::Multicast;

namespace {

// Checks how a multicast identifies, orders and removes its listeners, and what happens when one
// is added mid-raise. Hit logs id * 100 + v, so a single number tells both target and argument:
// 205 is target 2 raised with 5.
struct Base {
    std::vector<int>* log = nullptr;
    int id = 0;
    void Hit(int v) { log->push_back(id * 100 + v); }
};
struct Derived : Base {};

TEST(Multicast, IdentityIsTargetAndMethodAndDuplicatesRunTwice) {
    std::vector<int> log;
    Derived a, b;
    a.log = b.log = &log;
    a.id = 1;
    b.id = 2;
    Multicast<int> m;
    m.Add(&a, &Base::Hit); // a method of the base, a derived target
    m.Add(&b, &Base::Hit);
    m.Add(&a, &Base::Hit);
    m.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205, 105}));

    EXPECT_TRUE(m.Remove(&a, &Base::Hit)); // the most recent registration of (a, Hit)
    log.clear();
    m.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{101, 201}));
    // One registration of (a, Hit) is left, so the two removals cannot both succeed; &Derived::Hit
    // names the inherited Base::Hit.
    EXPECT_FALSE(m.Remove(&a, &Derived::Hit) && m.Remove(&a, &Base::Hit));
}

TEST(Multicast, ListenersAddedDuringARaiseRunFromTheNextRaise) {
    std::vector<int> log;
    Multicast<> m;
    // A lambda has no target and method to compare, so a pointer and a number form the key for
    // later removal.
    m.Add(engine::ListenerKey::Custom(&log, 1), [&] {
        log.push_back(1);
        // The size is 1 only during the first raise, which keeps the second listener from being
        // added twice.
        if (log.size() == 1) m.Add(engine::ListenerKey::Custom(&log, 2), [&] { log.push_back(2); });
    });
    m.Raise();
    EXPECT_EQ(log, (std::vector<int>{1}));
    m.Raise();
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(m.Remove(engine::ListenerKey::Custom(&log, 2)));
    EXPECT_FALSE(m.Remove(engine::ListenerKey::Custom(&log, 3)));
}

} // namespace
