// The win rewards on the win popup: the won level's free chest opens and pays at once, its video chest is
// offered (in place of the gold card and the next control) while a rewarded video can play, and its video
// opens the chest once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/WinRewardsConfig.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Shows the win popup directly for a chosen level and compares gold and item counts before and
// after with what the rewards configuration promises. PayOf turns a configured entry into expected
// gains, CopiesOf takes the counts beforehand, and ExpectPaid compares the two. Whether the video
// chest is offered depends on the player given to RewardedVideo, which is shared state outside the
// scene: VideosWatched sets it and TearDown clears it. Won takes the stored level, one above the
// level whose rewards are paid.
class WinPopupRewards : public gamesupport::GameOnTempSave {
protected:
    void TearDown() override {
        // The installed player captures this fixture, so it has to be replaced before the fixture
        // goes away.
        RewardedVideo::SetPlayer({});
        GameOnTempSave::TearDown();
    }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    const WinRewardsConfig& Rewards() { return *h->GetScene().Find<ConfigManager>()->m_WinRewardsConfig; }
    // The popup of a win at stored level - 1, as the level reload shows it.
    void Won(int storedLevel) {
        // The stored level has already moved on when the popup shows: Won(4) is the win of level
        // 3, so its entries are looked up with 3.
        h->GetScene().Find<UIManager>()->SetUIGameStop(std::to_string(storedLevel), 1, "0", false);
        h->StepFrame();
    }
    // Counts slots holding the item at level 0, the level at which rewards are expected to arrive;
    // copies at higher levels are left out.
    int Copies(int id) {
        WeaponManager* wm = h->GetScene().Find<WeaponManager>();
        int n = 0;
        for (int i = 0; i < wm->SlotCount(); ++i)
            if (wm->Slot(i)->GetId() == id && wm->Slot(i)->GetLevel() == 0) ++n;
        return n;
    }
    // What an entry pays into the inventory and the balance.
    struct Pay {
        int gold = 0;
        std::vector<std::pair<int, int>> items; // id, copies
    };
    // Gold goes to the balance and other ids become item copies. Gems are skipped, so ExpectPaid
    // makes no statement about them.
    static Pay PayOf(const WinRewards& entry) {
        Pay p;
        for (const WinRewardItem& i : entry.m_Items) {
            if (i.m_Id == ItemRewards::Gold)
                p.gold += i.m_Amount;
            else if (i.m_Id != ItemRewards::Gem)
                p.items.emplace_back(static_cast<int>(i.m_Id), i.m_Amount);
        }
        return p;
    }
    // copiesBefore matches p.items by position, so it must come from CopiesOf with the same Pay,
    // taken before the payout.
    void ExpectPaid(const Pay& p, int goldBefore, const std::vector<int>& copiesBefore) {
        EXPECT_EQ(Data().GetGold(), goldBefore + p.gold);
        for (size_t k = 0; k < p.items.size(); ++k)
            EXPECT_EQ(Copies(p.items[k].first), copiesBefore[k] + p.items[k].second)
                << "id " << p.items[k].first;
    }
    std::vector<int> CopiesOf(const Pay& p) {
        std::vector<int> n;
        for (auto& [id, copies] : p.items)
            n.push_back(Copies(id));
        return n;
    }
    std::vector<std::string> videos;
    void VideosWatched() {
        // This player pays inside the call and returns true, so the reward is in place as soon as
        // the tap returns.
        RewardedVideo::SetPlayer([this](const std::string& kind, std::function<void()> onRewarded) {
            videos.push_back(kind);
            onRewarded();
            return true;
        });
    }
};

TEST_F(WinPopupRewards, TheWonLevelsFreeChestOpensAfterTheWinAndPays) {
    Start(2);
    const WinRewards* free = Rewards().GetFreeWinRewards(1);
    ASSERT_NE(free, nullptr) << "level 1 has a free chest";
    // The expected gains and the balances are read before Won, because the free chest pays while
    // the popup is being shown.
    const Pay pay = PayOf(*free);
    const int gold = Data().GetGold();
    const std::vector<int> before = CopiesOf(pay);
    Won(2);
    ExpectPaid(pay, gold, before);
    EXPECT_TRUE(Visible("go_WinPopup"));

    // A level without one opens nothing.
    FreshSave();
    Start(4);
    ASSERT_EQ(Rewards().GetFreeWinRewards(3), nullptr);
    const int gold3 = Data().GetGold();
    const int items3 = Copies(3);
    Won(4);
    EXPECT_EQ(Data().GetGold(), gold3);
    EXPECT_EQ(Copies(3), items3);
}

TEST_F(WinPopupRewards, WithAVideoPlayerTheVideoChestIsOfferedAndItsVideoOpensItOnce) {
    Start(4);
    // The player is set before the popup is shown, since the choice between chest offer and gold
    // card depends on it.
    VideosWatched();
    const WinRewards* entry = Rewards().GetWinRewards(3);
    ASSERT_NE(entry, nullptr);
    Won(4);
    Seconds(0.3);
    EXPECT_TRUE(Visible("g_WinChestOffer"));
    EXPECT_TRUE(Visible("chest"));
    EXPECT_TRUE(Visible("noThanks"));
    EXPECT_FALSE(Visible("g_WinGoldIcon"));
    EXPECT_FALSE(Visible("btn_CloseWinPopup"));
    EXPECT_FALSE(Visible("x3Gold"));

    // Locked with the others for the first 1.6 s.
    EXPECT_NE(h->Tap("chest"), std::nullopt);
    // Together with the 0.3 s above this makes 1.8 s, just past the 1.6 s lock.
    Seconds(1.5);
    const Pay pay = PayOf(*entry);
    // Gold and copies are read at this late point so that the difference comes from the video
    // chest alone.
    const int gold = Data().GetGold();
    const std::vector<int> before = CopiesOf(pay);
    Tap("chest");
    EXPECT_EQ(videos, std::vector<std::string>{"chest"});
    ExpectPaid(pay, gold, before);
    EXPECT_NE(h->Tap("chest"), std::nullopt) << "one chest per win";
    EXPECT_EQ(videos.size(), 1u);
    // The same starting values are used again: a second payout would show up as twice the gain.
    ExpectPaid(pay, gold, before);
}

TEST_F(WinPopupRewards, WithoutAVideoPlayerTheGoldCardAndTheNextControlShow) {
    Start(4);
    // The level does have a video chest entry, so its absence below comes from the lack of a
    // player and not from the configuration.
    ASSERT_NE(Rewards().GetWinRewards(3), nullptr);
    Won(4);
    Seconds(0.3);
    EXPECT_TRUE(Visible("g_WinGoldIcon"));
    EXPECT_TRUE(Visible("btn_CloseWinPopup"));
    EXPECT_FALSE(Visible("g_WinChestOffer"));
    EXPECT_FALSE(Visible("chest"));
    EXPECT_FALSE(Visible("noThanks"));
    EXPECT_FALSE(Visible("x3Gold"));
}

} // namespace
