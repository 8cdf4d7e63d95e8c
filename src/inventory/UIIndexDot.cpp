/*
 * Shows one dot of a row and hides the previous one, stopping at both ends without wrapping.
 */
#include "inventory/UIIndexDot.h"

void UIIndexDot::SetIndex(int i) {
    if (i < 0 || i >= static_cast<int>(img_dot.size())) return;
    // The old index is checked too, since currentIndex and img_dot are public.
    if (currentIndex >= 0 && currentIndex < static_cast<int>(img_dot.size()) && img_dot[currentIndex])
        img_dot[currentIndex]->SetActive(false);
    currentIndex = i;
    if (img_dot[i]) img_dot[i]->SetActive(true);
}

void UIIndexDot::NextIndex() {
    if (currentIndex < static_cast<int>(img_dot.size()) - 1) SetIndex(currentIndex + 1);
}

void UIIndexDot::PrevIndex() {
    if (currentIndex > 0) SetIndex(currentIndex - 1);
}
