#pragma once
// The rewards of each level: a free chest opened as soon as the level is won, and a video chest offered
// on the win popup. Read from config/WinRewardsConfig.json (ConfigAssets::WinRewards()); the level is the
// number of the level just won, so the lookup takes the stored level minus one.
#include <string>
#include <vector>

// Item identifiers of configured rewards: 0-3 the four weapons, 4-11 the eight heroes of the inventory.
enum class ItemRewards {
    Gold = -2,
    Gem = -1,
    Weapon0 = 0,
    Weapon1 = 1,
    Weapon2 = 2,
    Weapon3 = 3,
    Hero4 = 4,
    Hero5 = 5,
    Hero6 = 6,
    Hero7 = 7,
    Hero8 = 8,
    Hero9 = 9,
    Hero10 = 10,
    Hero11 = 11,
};

struct WinRewardItem {
    ItemRewards m_Id = ItemRewards::Gold;
    int m_Amount = 0;

    template <class V> void Visit(V& v) {
        v("m_Id", m_Id);
        v("m_Amount", m_Amount);
    }
};

struct WinRewards {
    int m_Level = 0;
    bool m_Free = false;
    std::vector<WinRewardItem> m_Items;

    template <class V> void Visit(V& v) {
        v("m_Level", m_Level);
        v("m_Free", m_Free);
        v("m_Items", m_Items);
    }
};

struct WinRewardsConfig {
    std::vector<WinRewards> m_WinRewards;

    // The first entry of `level` that is not free / that is free; nullptr when there is none.
    const WinRewards* GetWinRewards(int level) const;
    const WinRewards* GetFreeWinRewards(int level) const;

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    static WinRewardsConfig BuiltIn();

    template <class V> void Visit(V& v) { v("m_WinRewards", m_WinRewards); }
};
