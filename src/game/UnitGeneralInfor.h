#pragma once
// Where units stand before and during a battle, stopping factors and the base upgrade prices.
#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct UnitGeneralInfor {
    static constexpr size_t kBasePriceCount = 30;
    // unitPos holds 20 (the reinforcements after a loss stand at once) to 30 hero stands: one hero per
    // stand, and 30 heroes are the heroes' share of the battle's navigation crowd (see Wave::kMaxEnemies).
    static constexpr size_t kMinUnitPos = 20;
    static constexpr size_t kMaxUnitPos = 30;

    std::vector<glm::vec3> unitPos;  // player heroes before a battle, by how many are placed
    std::vector<glm::vec3> enemyPos; // the k-th enemy of the first wave
    std::vector<glm::vec3> onStgPPos;
    std::vector<glm::vec3> outStgPPos;
    std::vector<glm::vec3> onStgEPos;
    std::vector<glm::vec3> outStgEPos;
    std::vector<glm::vec3> OnStgCorner;
    std::vector<glm::vec3> StdStgCorner;
    float nonBossStopCombat = 0;
    float bossStopCombat = 0;
    std::array<float, kBasePriceCount> unitBasePrice{}; // by level within a prestige

    std::string Validate() const;
    static UnitGeneralInfor BuiltIn();

    template <class V> void Visit(V& v) {
        v("unitPos", unitPos);
        v("enemyPos", enemyPos);
        v("onStgPPos", onStgPPos);
        v("outStgPPos", outStgPPos);
        v("onStgEPos", onStgEPos);
        v("outStgEPos", outStgEPos);
        v("OnStgCorner", OnStgCorner);
        v("StdStgCorner", StdStgCorner);
        v("nonBossStopCombat", nonBossStopCombat);
        v("bossStopCombat", bossStopCombat);
        v("unitBasePrice", unitBasePrice);
    }
};
