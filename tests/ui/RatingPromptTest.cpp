// The rating prompt after the win wheel: when it opens, its stars, and what submitting does.
#include <gtest/gtest.h>

#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "game_support/GameOnTempSave.h"
#include "ui/UIManager.h"

namespace {

// Runs the game headlessly from a chosen stored level, closes the win wheel through CloseWinWheel,
// and then drives the rating prompt by the names of its UI objects. The outcome is read in two
// places: the stored m_RateUs value, which is 1 after a plain close and 0 after a submit, and the
// list of URLs kept by the recording opener. SetUp installs that opener and TearDown removes it.
// The ServicesConfig test at the end needs no running game and checks the values the store page
// URL is built from.
class RatingPrompt : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        engine::SetUrlOpener(&urls);
    }
    void TearDown() override {
        // urls is a member of this fixture, so the global opener must let go of it before the
        // fixture is destroyed.
        engine::SetUrlOpener(nullptr);
        GameOnTempSave::TearDown();
    }
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    // The win wheel's popup closed, as its continue control does.
    void CloseWinWheel() {
        UI().CloseSpinWinPopup();
        h->StepFrame();
    }
    std::vector<float> Stars() {
        std::vector<float> a;
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* o = engine::UiFind(h->GetScene(), "RateStar_" + std::to_string(i));
            // A missing star gives -1, which matches neither a lit star (1) nor an unlit one
            // (0.2), so the comparison fails with readable values instead of a null dereference.
            a.push_back(o ? o->GetComponent<engine::Image>()->color.a : -1.0f);
        }
        return a;
    }
    engine::RecordingUrlOpener urls;
};

TEST_F(RatingPrompt, OpensAfterTheWinWheelAtLevelsSixAndElevenOnly) {
    for (int level : {5, 6, 7, 10, 11}) {
        Start(level);
        CloseWinWheel();
        EXPECT_EQ(Visible("pop_RateUs"), level == 6 || level == 11) << "level " << level;
        FreshSave();
    }
}

TEST_F(RatingPrompt, AStarLightsItselfAndTheStarsBefore) {
    Start(6);
    CloseWinWheel();
    EXPECT_EQ(Stars(), (std::vector<float>{0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
    // Star names count from 0: a tap on 2 lights 0, 1 and 2, which is three stars and still not a
    // full rating.
    Tap("RateStar_2");
    EXPECT_EQ(Stars(), (std::vector<float>{1, 1, 1, 0.2f, 0.2f}));
    EXPECT_TRUE(Visible("Btn_SubmitRate_1"));
    EXPECT_FALSE(Visible("Btn_SubmitRate_0"));
    // A lower choice afterwards also puts out stars 1 and 2, so the rating can go down as well as
    // up.
    Tap("RateStar_0");
    EXPECT_EQ(Stars(), (std::vector<float>{1, 0.2f, 0.2f, 0.2f, 0.2f}));
}

TEST_F(RatingPrompt, ANotFullSubmitStoresZeroWithoutOpeningTheStore) {
    Start(6);
    CloseWinWheel();
    Tap("RateStar_1");
    Tap("Btn_SubmitRate_1");
    EXPECT_FALSE(Visible("pop_RateUs"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(h->Store().GetInt("m_RateUs", -1), 0);
    EXPECT_TRUE(urls.Urls().empty());
}

TEST_F(RatingPrompt, AFullSubmitOpensTheStorePageAndThePromptNeverReturns) {
    Start(11);
    CloseWinWheel();
    Tap("RateStar_4");
    ASSERT_TRUE(Visible("Btn_SubmitRate_0"));
    Tap("Btn_SubmitRate_0");
    EXPECT_FALSE(Visible("pop_RateUs"));
    EXPECT_EQ(h->Store().GetInt("m_RateUs", -1), 0);
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{ConfigAssets::Services().StorePageUrl()});
    EXPECT_TRUE(urls.Urls()[0].starts_with("https://"));
    EXPECT_NE(urls.Urls()[0].find("/details?id="), std::string::npos);

    // The level changes inside the same run, without a fresh save, so the 0 stored by the submit
    // is still there when the wheel closes again.
    h->GetScene().Find<DataManager>()->SetGameLevel(16);
    CloseWinWheel();
    EXPECT_FALSE(Visible("pop_RateUs"));
}

TEST_F(RatingPrompt, TheCloseControlClosesWithoutStoring) {
    Start(6);
    CloseWinWheel();
    Tap("btn_CloseRateUsPopup");
    EXPECT_FALSE(Visible("pop_RateUs"));
    EXPECT_EQ(h->Store().GetInt("m_RateUs", -1), 1);
}

TEST(ServicesConfig, TheShippedFileIsValidAndBadValuesNameTheirMember) {
    ConfigAssets::Unload();
    EXPECT_EQ(ConfigAssets::Services().Validate(), "");
    ServicesConfig c = ServicesConfig::BuiltIn();
    c.appKey = "0B5E11A7";
    EXPECT_NE(c.Validate().find("'appKey'"), std::string::npos);
    // Starting again from the built-in values leaves one bad member at a time, so the message can
    // be tied to it.
    c = ServicesConfig::BuiltIn();
    c.storeDetailsUrl = "http://example.com/details";
    EXPECT_NE(c.Validate().find("'storeDetailsUrl'"), std::string::npos);
    c = ServicesConfig::BuiltIn();
    c.applicationId = "a b&c";
    // A raw & would end the id parameter in the query, so it has to become %26, and the space %20.
    EXPECT_EQ(c.StorePageUrl(), c.storeDetailsUrl + "?id=a%20b%26c");
    EXPECT_TRUE(engine::IsOpenableUrl(c.StorePageUrl()));
}

} // namespace
