#pragma once
// Pictures shared by several screens, by sprite name, set in the scene.
#include <string>
#include <vector>

#include "core/Singleton.h"

class SpriteManager : public Singleton<SpriteManager> {
public:
    std::vector<std::string> unitClaimBtn;      // the claim button per hero class
    std::vector<std::string> unitColor;         // the class colour swatch per hero class
    std::vector<std::string> spr_Rewards;       // reward pictures
    std::vector<std::string> img_DiceValue;     // dice faces 1 ... 6
    std::vector<std::string> img_UpgradeSkills; // upgrade skill pictures per hero class
};
