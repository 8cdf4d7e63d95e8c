// Letterboxing of the portrait canvas, anchor layout, scale and draw order.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiTestKit.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Checks the path from anchors and scale to canvas rects, and from there to screen pixels and hit
// tests. The first test works on the mapping alone, without an engine; the others launch one and
// place elements through the fixture. Expected rects are written as sums in canvas units, where
// (540, 960) is the centre and y grows upwards. Comparisons allow a thousandth of a unit because
// the scales are not exact in floating point.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

void ExpectRect(const UiRect& r, Vec2 min, Vec2 max, const char* what) {
    ExpectNear(r.min, min, what);
    ExpectNear(r.max, max, what);
}

TEST(CanvasMapping, LetterboxesThePortraitCanvas) {
    struct Case {
        int w, h;
        float scale;
        // The scale is the smaller of width / 1080 and height / 1920, and the space left over is
        // split evenly. For 720x1440 that is 2/3, so the canvas is 1280 pixels high and 160 / 2 =
        // 80 remain above and below.
        Vec2 offset;
    } cases[] = {
        {1000, 1000, 1000.0f / 1920.0f, {(1000 - 1080 * 1000.0f / 1920.0f) / 2, 0}}, // bars left and right
        {540, 960, 0.5f, {0, 0}},                                                    // exact fit
        {720, 1440, 720.0f / 1080.0f, {0, 80}},                                      // bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CanvasMapping m = CanvasMapping::For({c.w, c.h}, Canvas::ReferenceSize());
        EXPECT_NEAR(m.scale, c.scale, 1e-6f);
        ExpectNear(m.offset, c.offset, "offset");
        // Canvas y grows upwards and screen y downwards, so canvas y 1920 lands at the top bar's
        // edge and canvas y 0 at the bottom one's.
        ExpectNear(m.CanvasToScreen({0, 1920}), c.offset,
                   "the canvas's top-left is the screen's, past the bar");
        ExpectNear(m.CanvasToScreen({1080, 0}), {c.w - c.offset.x, c.h - c.offset.y}, "bottom-right corner");
        ExpectNear(m.ScreenToCanvas(m.CanvasToScreen({123, 456})), {123, 456}, "round trip");
    }
}

TEST_F(UiTest, HitsFollowTheLetterboxOfTheCurrentScreen) {
    Start(1000, 1000);
    // Centre -500 is canvas x 40, so the box spans 0 to 80. The bar is 218.75 pixels wide, which
    // puts the box's centre near pixel x 239.6.
    SceneObject* left = Box("left", {-500, 0}, {80, 80}); // hugging the canvas's left edge
    float scale = 1000.0f / 1920.0f;
    float bar = (1000 - 1080 * scale) / 2;
    EXPECT_EQ(UiLayout::HitTest(Scene(), {bar + 40 * scale, 500}), left);
    EXPECT_EQ(UiLayout::HitTest(Scene(), {bar - 5, 500}), nullptr) << "the bar is outside the canvas";
    std::optional<Vec2> c = UiScreenCenter(*left);
    ASSERT_TRUE(c);
    ExpectNear(*c, {bar + 40 * scale, 500}, "centre in screen pixels");
}

TEST_F(UiTest, AnchorsPivotsAndLocalPositionLayOutChildren) {
    Start();
    SceneObject* panel = Box("panel", {100, -200}, {400, 200});
    // The panel's rect is (440, 660) to (840, 860); the children below are measured against it.
    UiRect p = panel->GetComponent<RectTransform>()->CanvasRect();
    ExpectRect(p, {540 + 100 - 200, 960 - 200 - 100}, {540 + 100 + 200, 960 - 200 + 100}, "centred panel");

    auto* fill = Scene().CreateObject("fill", panel)->AddComponent<RectTransform>();
    fill->SetAnchors({0, 0}, {1, 1});
    // With anchors on opposite corners sizeDelta is added to the parent's size: 400 - 20 = 380 by
    // 200 - 40 = 160, which leaves 10 at each side and 20 above and below.
    fill->sizeDelta = {-20, -40};
    ExpectRect(fill->CanvasRect(), p.min + Vec2(10, 20), p.max - Vec2(10, 20), "stretched with margins");
    fill->SetSize({100, 50});
    // The parent is 400 by 200, so a size of 100 by 50 needs a delta of 100 - 400 = -300 and 50 -
    // 200 = -150.
    EXPECT_EQ(fill->sizeDelta, Vec2(-300, -150)) << "SetSize keeps the anchors and fits the delta";

    auto* corner = Scene().CreateObject("corner", panel)->AddComponent<RectTransform>();
    // Equal anchors make a single point, so sizeDelta is the size itself. With the pivot at (1, 1)
    // too, the rect grows left and down from the parent's corner.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->pivot = {1, 1};
    corner->sizeDelta = {50, 30};
    ExpectRect(corner->CanvasRect(), p.max - Vec2(50, 30), p.max, "pinned to the top-right corner");
    corner->transform().SetLocalPosition({-10, -5, 0});
    ExpectRect(corner->CanvasRect(), p.max - Vec2(60, 35), p.max - Vec2(10, 5),
               "local position offsets the pivot");
    EXPECT_EQ(corner->AnchoredPosition(), Vec2(-10, -5));

    // No RectTransform: fills the parent.
    SceneObject* plain = Scene().CreateObject("plain", panel);
    ExpectRect(UiLayout::Node(*plain)->CanvasRect(), p.min, p.max, "a plain object fills its parent");
}

TEST_F(UiTest, LocalScaleAppliesAroundThePivotToChildrenToo) {
    Start();
    SceneObject* card = Box("card", {0, 0}, {200, 100});
    SceneObject* icon = Box("icon", {50, 0}, {20, 20}, card);
    // The card's half size goes from 100 by 50 to 130 by 65. The icon's offset of 50 becomes 65
    // and its half size of 10 becomes 13.
    card->transform().SetLocalScale({1.3f, 1.3f, 1});
    ExpectRect(card->GetComponent<RectTransform>()->CanvasRect(), {540 - 130, 960 - 65},
               {540 + 130, 960 + 65}, "scaled about its centre");
    ExpectRect(icon->GetComponent<RectTransform>()->CanvasRect(), {540 + 65 - 13, 960 - 13},
               {540 + 65 + 13, 960 + 13}, "the child moves and grows with it");
    // x -125 lies outside the unscaled half width of 100 but inside 130, so a test against the
    // unscaled rect would miss.
    EXPECT_EQ(UiLayout::HitTest(Scene(), At({-125, 0})), card) << "hit testing sees the scaled rect";
}

TEST_F(UiTest, DrawOrderIsPreOrderAndSkipsInactiveSubtrees) {
    Start();
    SceneObject* a = Box("a", {0, 0}, {10, 10});
    Box("a1", {0, 0}, {10, 10}, a);
    SceneObject* b = Box("b", {0, 0}, {10, 10});
    SceneObject* hidden = Box("hidden", {0, 0}, {10, 10}, b);
    Box("hiddenChild", {0, 0}, {10, 10}, hidden);
    Box("b2", {0, 0}, {10, 10}, b);
    hidden->SetActive(false);
    // Moves a behind b, so b's subtree comes first although a was created earlier. hiddenChild is
    // active itself and is left out because its parent is not.
    a->SetSiblingIndex(1);

    std::vector<std::string> order;
    for (const UiNode& n : UiLayout::Walk(*canvas))
        order.push_back(n.object->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"canvas", "b", "b2", "a", "a1"}));
}

} // namespace
