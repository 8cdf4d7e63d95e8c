// Every window test draws with the game's own look, as the window program does: its sprite drawings
// and names, and the unit poses from the assets.
#include <gtest/gtest.h>

#include "app/GameSprites.h"
#include "battle/UnitPoses.h"

namespace {

class GameLook : public ::testing::Environment {
public:
    void SetUp() override {
        GameSprites::Register();
        ASSERT_TRUE(UnitPoses::Install());
    }
};

const ::testing::Environment* const kGameLook = ::testing::AddGlobalTestEnvironment(new GameLook);

} // namespace
