#include "engine/platform/AppInfo.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(AppInfoTest, IdentityAndStoreLinkAreSettings) {
    AppInfo::Reset();
    EXPECT_EQ(AppInfo::Identifier(), "com.brawlmore.game");
    EXPECT_EQ(AppInfo::Version(), BRAWLMORE_VERSION);
    EXPECT_EQ(AppInfo::StoreLink(),
              "https://play.brawlmore.example/store/apps/details?id=com.brawlmore.game");
    AppInfo::SetStoreLinkBase("https://store.example/details?id=");
    AppInfo::SetIdentifier("com.example.test");
    EXPECT_EQ(AppInfo::StoreLink(), "https://store.example/details?id=com.example.test");
    AppInfo::Reset();
}

TEST(ScreenTest, RequestsAreRecordedAndForwarded) {
    Screen::Reset();
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{720, 1440}));
    EXPECT_EQ(Screen::Size(), (Resolution{720, 1440}));
    EXPECT_FALSE(Screen::LastRequest().has_value());

    std::vector<ResolutionRequest> seen;
    Screen::SetResolutionListener([&](const ResolutionRequest& r) { seen.push_back(r); });
    Screen::SetResolution(540, 1080, true);
    EXPECT_EQ(Screen::LastRequest(), (ResolutionRequest{540, 1080, true}));
    EXPECT_EQ(seen, (std::vector<ResolutionRequest>{{540, 1080, true}}));
    EXPECT_EQ(Screen::Size(), (Resolution{540, 1080}));
    EXPECT_TRUE(Screen::FullScreen());
    // The display itself is unchanged by a request.
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{720, 1440}));
    Screen::Reset();
}

TEST(MainThreadQueueTest, DrainsInPostingOrderAndDefersPostsMadeWhileDraining) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] {
        ran.push_back(2);
        queue.Post([&] { ran.push_back(4); });
    });
    queue.Post([] { throw std::runtime_error("service failed"); });
    queue.Post([&] { ran.push_back(3); });

    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, AcceptsPostsFromOtherThreads) {
    MainThreadQueue queue;
    int total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&queue, &total] {
            for (int i = 0; i < 500; ++i)
                queue.Post([&total] { ++total; });
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(queue.Drain(), 2000u);
    EXPECT_EQ(total, 2000);
}

} // namespace
} // namespace engine
