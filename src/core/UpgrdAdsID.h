#pragma once
// Which hero class an upgrade or a video reward is for; same order as the unit classes.
enum class UpgrdAdsID : int {
    Boy = 0,
    Brusker = 1,
    Warrior = 2,
    Ninja = 3,
    Sumo = 4,
    Viking = 5,
    Dollaro = 6,
    Holigan = 7
};
