#pragma once
// A vertical scrolling window. This object is the viewport: its children are drawn and hit only inside
// its rect. `content` is a child laid out from the top (pivot and anchors at the top edge), whose local y
// is the scroll offset: 0 shows its top, larger values show further down. A press inside the viewport
// scrolls by dragging while it is held; the press and its up and drop still go to the pressed element.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class ScrollArea : public Component {
public:
    Ref<RectTransform> content;
    // Off while something inside is being dragged rather than the list.
    bool dragToScroll = true;

    float ScrollOffset() const;
    // How far the content reaches below the viewport; never negative.
    float MaxScroll() const;
    void SetScrollOffset(float offset);
    void ScrollBy(float delta) { SetScrollOffset(ScrollOffset() + delta); }

    UiRect ViewportRect() const;
};

} // namespace engine
