// The game and window tests play saves as if they had been through the tutorial, so their taps reach
// the real screens; the tutorial's own tests turn it on in their fixture.
#include <gtest/gtest.h>

#include "ui/Tutorial.h"

namespace {
class TutorialNotOffered : public ::testing::Environment {
public:
    void SetUp() override { Tutorial::m_Offered = false; }
};
[[maybe_unused]] ::testing::Environment* const kTutorialNotOffered =
    ::testing::AddGlobalTestEnvironment(new TutorialNotOffered);
} // namespace
