// Local notifications: the free rewards' cooldowns schedule one each, with their owner's text; the
// other cooldowns schedule nothing.
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"
#include "engine/sdk/Services.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "rewards/Treasure.h"
#include "services/AdsManager.h"
#include "services/NotificationManager.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Installs no backend of its own; the tests read what the game scheduled from the engine's
// notification service.
class Notifications : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        RewardedVideo::UseAdsPlayer();
    }
    engine::NotificationService& Service() { return engine::Services::Of(h->GetEngine()).Notifications(); }
    // Positive while the notification still lies ahead, measured from the engine's clock and not
    // the machine's.
    double SecondsAhead(const engine::ScheduledNotification& n) {
        return engine::DateTime::SecondsBetween(engine::Now(), n.notification.fireTime);
    }
};

TEST_F(Notifications, TheChannelIsRegisteredAtStart) {
    Start();
    const auto channels = Service().Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0], (engine::NotificationChannel{"Default Channel", "Default Noti Channel",
                                                        "Generic notifications", 4}));
}

TEST_F(Notifications, TheFreeGemAndTheFreeBoxEachScheduleOneForTheEndOfTheirWait) {
    Start();
    Tap("Btn_Shop");
    Tap("btn_ClaimFreeGem");
    h->StepFrame();
    auto scheduled = Service().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // A reference into scheduled, so it must not be read once scheduled is assigned again below.
    const engine::Notification& gem = scheduled[0].notification;
    EXPECT_EQ(gem.text, h->GetScene().Find<UIManager>()->content);
    EXPECT_EQ(gem.title, "Brawlmore");
    EXPECT_EQ(gem.channel, "Default Channel");
    EXPECT_EQ(gem.smallIcon, "icon");
    EXPECT_EQ(gem.largeIcon, "icon_0");
    // The free gem's wait is four hours, 4 x 3600 = 14400 s.
    EXPECT_NEAR(SecondsAhead(scheduled[0]), 14400.0, 1.0);

    Treasure* boxes = Treasure::Existing();
    ASSERT_NE(boxes, nullptr);
    boxes->ClaimFree();
    scheduled = Service().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // The box now stands at index 0 although it was claimed second: its wait of 600 s ends long
    // before the gem's.
    EXPECT_EQ(scheduled[0].notification.text, boxes->content);
    EXPECT_NEAR(SecondsAhead(scheduled[0]), 600.0, 1.0);
}

TEST_F(Notifications, BoostedManaAndTheInterstitialGapScheduleNothing) {
    Start();
    // Both cooldowns really start, and a frame runs before the check, so a notification scheduled
    // on the next update would be caught as well.
    GameManager::Instance()->SetX2ManaSpdCdBegin();
    AdsManager::Existing()->interCd->BeginCoolDown();
    h->StepFrame();
    EXPECT_TRUE(Service().Scheduled().empty());
    // A cooldown type nobody registered a text for cannot be notified.
    NotificationManager::Instance()->SendNoti(60, CdType::CD_BOOSTMANA);
    EXPECT_TRUE(Service().Scheduled().empty());
}

} // namespace
