#pragma once
// The hero and enemy looks by material name, set in the scene.
#include <string>
#include <vector>

#include "core/Singleton.h"

class MaterialManager : public Singleton<MaterialManager> {
public:
    std::string enemyMat;                         // given to every spawned enemy
    std::string playerDefautMat;                  // a hero's plain look
    std::vector<std::string> playerSkinColour;    // per prestige look
    std::vector<std::string> playerAppearanceMat; // per hero class
};
