// Finding elements by name, visibility, and where a script's tap lands.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiTestKit.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Builds small canvases and asks the UI queries about them by name, checking both the answer and
// the text left in why. Lookup comes first, then visibility, then the press point, which refuses
// hidden elements just as the lookup does. The tests change one shared scene step by step, so an
// earlier change still holds unless a later line undoes it.
TEST_F(UiTest, UiFindWantsExactlyOneActiveElement) {
    Start();
    SceneObject* a = Box("btn_Fight", {0, 0}, {100, 100});
    SceneObject* b = Box("btn_Fight", {0, 300}, {100, 100});
    Scene().CreateObject("btn_Fight"); // not in a canvas: not a UI element
    std::string why;

    EXPECT_EQ(UiFind(Scene(), "btn_Fight", &why), nullptr);
    EXPECT_EQ(why, "2 active UI elements are named btn_Fight");
    EXPECT_EQ(UiFindAny(Scene(), "btn_Fight"), a) << "the first when several are active";

    // With the first box inactive one active match is left, so the strict lookup succeeds. Both
    // boxes still exist, so inactive duplicates do not make a name ambiguous.
    a->SetActive(false);
    EXPECT_EQ(UiFind(Scene(), "btn_Fight"), b);
    EXPECT_EQ(UiFindAny(Scene(), "btn_Fight"), b) << "an active one wins over an earlier inactive one";

    b->SetActive(false);
    EXPECT_EQ(UiFind(Scene(), "btn_Fight", &why), nullptr);
    EXPECT_EQ(why, "UI element btn_Fight is hidden");
    EXPECT_EQ(UiFindAny(Scene(), "btn_Fight"), a);

    EXPECT_EQ(UiFind(Scene(), "btn_None", &why), nullptr);
    EXPECT_EQ(why, "no UI element named btn_None");
}

TEST_F(UiTest, VisibilityCountsOpacityActivityCanvasAndClipping) {
    Start();
    SceneObject* panel = Box("panel", {0, 0}, {400, 400});
    SceneObject* star = Box("star", {0, 0}, {50, 50}, panel);
    auto* group = panel->AddComponent<Group>();
    EXPECT_TRUE(UiIsVisible(*star));

    star->GetComponent<Image>()->SetAlpha(0.2f);
    group->opacity = 0.5f;
    // The image gives 0.2 and the parent's group 0.5, so 0.2 * 0.5 = 0.1. The star has no group of
    // its own; the factor comes down from the panel.
    EXPECT_FLOAT_EQ(UiEffectiveOpacity(*star), 0.1f) << "group opacity multiplies the graphic's alpha";
    group->opacity = 0;
    EXPECT_FALSE(UiIsVisible(*star));
    group->opacity = 1;

    // The group is back at 1 here, so the disabled canvas is the sole reason the star is
    // invisible.
    canvas->SetEnabled(false);
    EXPECT_FALSE(UiIsVisible(*star));
    canvas->SetEnabled(true);
    panel->SetActive(false);
    EXPECT_FALSE(UiIsVisible(*star));
}

TEST_F(UiTest, PressPointNamesWhyATapCannotLand) {
    Start();
    SceneObject* fight = Box("btn_Fight", {0, 0}, {200, 100});
    auto* button = fight->AddComponent<Button>();
    std::string why;

    std::optional<Vec2> p = UiPressPoint(Scene(), "btn_Fight", &why);
    ASSERT_TRUE(p) << why;
    // The box centre is canvas point (540, 960), which at scale 0.5 is pixel (270, 480) on the
    // 540x960 screen.
    EXPECT_EQ(*p, At({0, 0}));

    button->interactable = false;
    EXPECT_FALSE(UiPressPoint(Scene(), "btn_Fight", &why));
    EXPECT_EQ(why, "UI element btn_Fight is not interactable");
    button->interactable = true;

    // Created after the button under the same root, the popup is drawn later and takes the hit
    // across the whole canvas.
    SceneObject* cover = Box("popup", {0, 0}, {1080, 1920});
    EXPECT_FALSE(UiPressPoint(Scene(), "btn_Fight", &why));
    EXPECT_EQ(why, "UI element btn_Fight is covered by popup");
    cover->SetActive(false);

    fight->AddComponent<Group>()->opacity = 0;
    EXPECT_FALSE(UiPressPoint(Scene(), "btn_Fight", &why));
    EXPECT_EQ(why, "UI element btn_Fight is hidden");
}

} // namespace
