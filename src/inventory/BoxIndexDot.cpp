/*
 * Sends this page's index to the shared dots when the page marker enters.
 */
#include "inventory/BoxIndexDot.h"

#include "inventory/UIIndexDot.h"

void BoxIndexDot::OnUiTriggerEnter(engine::UiTrigger& other) {
    if (other.Owner().Name() != "BoxIndex") return;
    if (UIIndexDot* dots = UIIndexDot::Instance()) dots->SetIndex(index);
}
