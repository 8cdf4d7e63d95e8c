// Pointer dispatch: press target, up, click, drop, interactable, disabled receivers, hit testing with
// overlaps and groups, frame timing and scrolling.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTestKit.h"

using namespace engine;
using uitest::Recorder;
using uitest::Trace;
using uitest::UiTest;

namespace {

// Three recorders write into one trace, so a test can compare the order of events across objects
// and not just within one.
class Dispatch : public UiTest {
protected:
    void SetUp() override {
        Start();
        // Three slots in a row, each a recorder; the middle one is also a button.
        for (const char* n : {"left", "mid", "right"}) {
            // Picks the position by first letter: "left" gets -300, "mid" 0 and "right" 300. At a
            // width of 200 this leaves gaps of 100, so the slots never overlap.
            float x = n[0] == 'l' ? -300.0f : n[0] == 'm' ? 0.0f : 300.0f;
            SceneObject* o = Box(n, {x, 0}, {200, 200});
            o->AddComponent<Recorder>(&trace);
        }
        button = Scene().FindObject("mid")->AddComponent<Button>();
        // Puts the button's action into the same trace, which shows that it runs after the
        // recorder's click and before the drop.
        button->AddListener([this] { trace.push_back("mid.action"); });
    }
    // Fed events wait for StepFrame, so the press, the optional move and the release are all
    // handled within a single frame. Without the step the trace would stay empty.
    void Tap(Vec2 down, Vec2 up) {
        Input().PointerDown(At(down));
        if (up != down) Input().PointerMove(At(up));
        Input().PointerUp(At(up));
        harness->StepFrame();
    }

    Trace trace;
    Button* button = nullptr;
};

TEST_F(Dispatch, UpClickAndDropFollowTheRules) {
    // The up follows the press target, the drop follows the pointer, and a click needs both to
    // agree. The cases vary the release point and the button's state to pull these apart.
    struct Case {
        const char* what;
        Vec2 releaseAt;
        bool interactable;
        Trace expected;
    } cases[] = {
        {"released over itself: click, then a drop on itself",
         {0, 0},
         true,
         {"mid.down", "mid.up", "mid.click", "mid.action", "mid.drop"}},
        {"not interactable: the other handler still runs, no actions",
         {0, 0},
         false,
         {"mid.down", "mid.up", "mid.click", "mid.drop"}},
        {"released elsewhere: up to the press target, drop to the one under the pointer",
         {300, 0},
         true,
         {"mid.down", "mid.up", "right.drop"}},
        {"released over nothing", {0, 600}, true, {"mid.down", "mid.up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorders only append, so events from the previous case would otherwise lead this one.
        trace.clear();
        button->interactable = c.interactable;
        Tap({0, 0}, c.releaseAt);
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(Dispatch, PressTargetKeepsTheUpAfterLosingItsPointerHitFlag) {
    SceneObject* left = Scene().FindObject("left");
    struct TurnOffOnDown : PointerHandler {
        // Clears the flag while the press is being handled, so the release finds nothing to hit at
        // this point. The up still arrives because it goes to the remembered press target, not to
        // a new hit.
        void OnPointerDown(PointerEvent&) override { Owner().GetComponent<Image>()->raycastTarget = false; }
    };
    left->AddComponent<TurnOffOnDown>();
    Tap({-300, 0}, {-300, 0});
    EXPECT_EQ(trace, (Trace{"left.down", "left.up"})) << "no click and no drop: it can no longer be hit";
}

TEST_F(Dispatch, DisabledReceiverGetsNothingAndTheEventGoesUp) {
    SceneObject* left = Scene().FindObject("left");
    // A child lying over the middle of "left", so the tap reaches the icon before its parent.
    SceneObject* icon = Box("icon", {0, 0}, {50, 50}, left);
    auto* iconRecorder = icon->AddComponent<Recorder>(&trace);
    iconRecorder->SetEnabled(false);
    Tap({-300, 0}, {-300, 0});
    // With its only receiver disabled, the icon is passed over for all four events and the parent
    // takes them.
    EXPECT_EQ(trace, (Trace{"left.down", "left.up", "left.click", "left.drop"}));

    trace.clear();
    iconRecorder->SetEnabled(true);
    iconRecorder->kinds = kPointerDrop; // takes only drops; presses pass to the parent
    Tap({-300, 0}, {-300, 0});
    // The receiver is looked up separately for each kind of event: the parent gets the press, up
    // and click, while the drop stops at the icon, all from one tap.
    EXPECT_EQ(trace, (Trace{"left.down", "left.up", "left.click", "icon.drop"}));
}

TEST_F(Dispatch, HandlersRunAfterThePerFrameHooks) {
    struct Holder : PointerHandler {
        bool held = false;
        std::vector<std::pair<bool, bool>> seen; // (held, went down) in each update
        void OnPointerDown(PointerEvent&) override { held = true; }
        // Records both values during the update, before dispatch has run in that frame. The press
        // therefore gives {false, true} first, and {true, false} one frame later.
        void OnUpdate() override { seen.push_back({held, engine::Input::Get().PointerWentDown()}); }
    };
    auto* holder = Scene().FindObject("right")->AddComponent<Holder>();
    harness->StepFrame();
    // Drops what the step above recorded, so the list holds just the two frames that follow the
    // press.
    holder->seen.clear();

    Input().PointerDown(At({300, 0}));
    EXPECT_FALSE(Input().PointerHeld()) << "fed events wait for the next frame's input phase";
    harness->StepFrame();
    EXPECT_TRUE(holder->held);
    EXPECT_TRUE(Input().PointerHeld());
    harness->StepFrame();
    EXPECT_EQ(holder->seen, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}))
        << "the press is polled in its frame, but what the handler did is seen one frame later";
}

// The key follows the same timing as pointer input: fed now, visible in the next frame, gone in
// the one after.
TEST_F(Dispatch, BackKeyIsDownForOneFrame) {
    Input().PressBackKey();
    EXPECT_FALSE(Input().BackKeyDown());
    harness->StepFrame();
    EXPECT_TRUE(Input().BackKeyDown());
    harness->StepFrame();
    EXPECT_FALSE(Input().BackKeyDown());
}

TEST_F(Dispatch, WithMultiTouchOffOnlyTheFirstFingerExists) {
    Input().SetMultiTouch(false);
    Input().PointerDown(At({-300, 0}), 0);
    // The second finger goes down and up while the first is still held. Nothing from "right" may
    // appear in the trace, and the first finger's tap must stay whole.
    Input().PointerDown(At({300, 0}), 1);
    Input().PointerUp(At({300, 0}), 1);
    Input().PointerUp(At({-300, 0}), 0);
    harness->StepFrame();
    EXPECT_EQ(trace, (Trace{"left.down", "left.up", "left.click", "left.drop"}));
}

TEST_F(UiTest, HitTestTakesTheTopmostElementThatTakesThePointer) {
    Start();
    // Both boxes share a centre, so the tested point lies in both and only order, flags and group
    // settings decide the result.
    SceneObject* below = Box("below", {0, 0}, {300, 300});
    SceneObject* above = Box("above", {0, 0}, {100, 100});
    Vec2 p = At({0, 0});
    // The group sits on the upper box alone, so its settings can make the hit fall through to the
    // lower box but never hide that one.
    auto* group = above->AddComponent<Group>();

    struct Case {
        const char* what;
        std::function<void()> setup;
        SceneObject* expected;
    } cases[] = {
        {"the later sibling covers", [] {}, above},
        {"pointer-hit flag off", [&] { above->GetComponent<Image>()->raycastTarget = false; }, below},
        {"group does not block the pointer", [&] { group->blocksPointer = false; }, below},
        {"group not interactable", [&] { group->interactable = false; }, below},
        {"fully faded group still takes the pointer", [&] { group->opacity = 0; }, above},
        {"inactive", [&] { above->SetActive(false); }, below},
        {"raised above by sibling order", [&] { below->SetSiblingIndex(1); }, below},
        {"canvas hidden", [&] { canvas->SetEnabled(false); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back everything a case may have changed, so each setup differs from the default in
        // one respect and the order of cases does not matter.
        above->SetActive(true);
        above->SetSiblingIndex(1);
        above->GetComponent<Image>()->raycastTarget = true;
        group->opacity = 1;
        group->interactable = group->blocksPointer = true;
        canvas->SetEnabled(true);
        c.setup();
        EXPECT_EQ(UiLayout::HitTest(Scene(), p), c.expected);
    }
}

TEST_F(UiTest, ScrollAreaScrollsByDragAndClipsWithoutSwallowingUpOrDrop) {
    Start();
    Trace trace;
    SceneObject* viewport = Box("viewport", {0, 0}, {600, 400});
    auto* scroll = viewport->AddComponent<ScrollArea>();
    auto* content = Scene().CreateObject("content", viewport)->AddComponent<RectTransform>();
    // Anchors and pivot sit at the top edge, so the content hangs down from the top of the
    // viewport. The size of {0, 1000} means the viewport's full width and a height of 1000.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    // Slots laid from the top of the content, 200 apart.
    for (int i = 0; i < 5; ++i) {
        SceneObject* slot = Scene().CreateObject("slot" + std::to_string(i), &content->Owner());
        auto* rt = slot->AddComponent<RectTransform>();
        // Centres fall at -100, -300, -500, -700 and -900 from the top, so five slots fill the
        // 1000 units, with a gap of 20 between neighbours.
        rt->Place({0, -100.0f - 200.0f * i}, {180, 180});
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        slot->AddComponent<Image>();
        // Leaves out clicks, so the expected traces below hold only down, up and drop.
        slot->AddComponent<Recorder>(&trace)->kinds = kPointerDown | kPointerUp | kPointerDrop;
    }
    // The viewport spans y 760..1160: slot0 is centred at 1060, slot1 at 860, slot2 at 660, clipped away.
    EXPECT_EQ(UiLayout::HitTest(Scene(), Px({540, 660})), nullptr) << "clipped by the viewport";
    // Content height 1000 minus viewport height 400.
    EXPECT_EQ(scroll->MaxScroll(), 600.0f);

    Input().PointerDown(Px({540, 860}));
    Input().PointerMove(Px({540, 960}));
    // The release is 100 beyond the last move, and the offset still becomes 200, so the final
    // position counts as part of the drag. Slot1 has moved from 860 to 1060 by then, which puts it
    // under the finger for the drop.
    Input().PointerUp(Px({540, 1060}));
    harness->StepFrame();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 200.0f) << "the content follows the finger up";
    EXPECT_EQ(trace, (Trace{"slot1.down", "slot1.up", "slot1.drop"}))
        << "the slot under the finger keeps its events";

    // Dragging an item instead of the list: slot2 now sits at 860.
    trace.clear();
    // With list dragging off, the same kind of gesture must leave the offset at 200. The press
    // lands on slot1 at 1060 and the release on slot2 at 860, so the up and the drop go to
    // different slots.
    scroll->dragToScroll = false;
    Input().PointerDown(Px({540, 1060}));
    Input().PointerMove(Px({540, 860}));
    Input().PointerUp(Px({540, 860}));
    harness->StepFrame();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 200.0f);
    EXPECT_EQ(trace, (Trace{"slot1.down", "slot1.up", "slot2.drop"}));

    scroll->SetScrollOffset(5000);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 600.0f) << "clamped to the content";
}

} // namespace
