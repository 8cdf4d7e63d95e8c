/*
 * Builds the default battlefield layout and checks a layout's stands and prices. BuiltIn generates
 * the stands row by row and then copies the first ones into the on-stage lists, so their order
 * matters. Validate stops at the first problem and names the member; an empty string means it
 * found none.
 */
#include "game/UnitGeneralInfor.h"

#include "engine/platform/NumberText.h"

std::string UnitGeneralInfor::Validate() const {
    if (unitPos.size() < kMinUnitPos) {
        return "member 'unitPos': needs at least " + std::to_string(kMinUnitPos) + " places, found " +
               std::to_string(unitPos.size());
    }
    if (unitPos.size() > kMaxUnitPos) {
        return "member 'unitPos': holds at most " + std::to_string(kMaxUnitPos) +
               " places (the heroes' share of the battle's crowd), found " + std::to_string(unitPos.size());
    }
    if (enemyPos.empty()) return "member 'enemyPos': needs at least 1 place, found none";
    for (size_t i = 0; i < unitBasePrice.size(); ++i) {
        // The negated test also rejects NaN, which a plain "below 0" would let through.
        if (!(unitBasePrice[i] >= 0)) {
            return "member 'unitBasePrice[" + std::to_string(i) + "]': must not be negative, found " +
                   engine::GeneralText(unitBasePrice[i]);
        }
    }
    return {};
}

UnitGeneralInfor UnitGeneralInfor::BuiltIn() {
    UnitGeneralInfor c;
    // Front row first, centre out; players on the -z half, enemies on the +z half.
    const float xs[] = {0.75f, -0.75f, 2.25f, -2.25f, 3.75f, -3.75f};
    // Five rows of six make 30 stands, exactly kMaxUnitPos; a sixth row would fail Validate.
    for (float z : {-1.5f, -2.3f, -3.1f, -3.9f, -4.7f})
        for (float x : xs)
            c.unitPos.push_back({x, 0.0f, z});
    // Two rows of six give 12 enemy places.
    for (float z : {2.0f, 3.2f})
        for (float x : xs)
            c.enemyPos.push_back({x, 0.0f, z});
    // Needs unitPos filled first. The 8 entries are the whole front row and the centre pair of the
    // second.
    c.onStgPPos.assign(c.unitPos.begin(), c.unitPos.begin() + 8);
    c.onStgEPos.assign(c.enemyPos.begin(), c.enemyPos.begin() + 8);
    c.outStgPPos = {{3.0f, 0.0f, -7.5f}, {-3.0f, 0.0f, -7.5f}, {6.0f, 0.0f, -7.5f}, {-6.0f, 0.0f, -7.5f}};
    c.outStgEPos = {{-7.5f, 0.0f, 1.5f}, {7.5f, 0.0f, 1.5f}, {-7.5f, 0.0f, 3.5f}, {7.5f, 0.0f, 3.5f},
                    {-4.0f, 0.0f, 7.5f}, {4.0f, 0.0f, 7.5f}, {-1.5f, 0.0f, 7.5f}, {1.5f, 0.0f, 7.5f}};
    c.OnStgCorner = {{5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, -5.0f}};
    c.StdStgCorner = {{6.5f, 0.0f, 6.5f}, {-6.5f, 0.0f, 6.5f}, {6.5f, 0.0f, -6.5f}, {-6.5f, 0.0f, -6.5f}};
    c.nonBossStopCombat = 1.0f;
    c.bossStopCombat = 1.8f;
    // 80 x 1.13^(l - 1) rounded to fives; index 0 is only computed for locked classes.
    c.unitBasePrice = {80,   80,   100,  125,   155,   195,   245,   305,   380,   475,
                       595,  745,  930,  1165,  1455,  1820,  2275,  2840,  3555,  4440,
                       5550, 6940, 8675, 10840, 13555, 16940, 21175, 26470, 33085, 41360};
    return c;
}
