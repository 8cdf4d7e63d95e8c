/*
 * Each enable drops the pending timer, then schedules Deactive after `time` seconds.
 */
#include "core/Enable.h"

#include "engine/core/SceneObject.h"

void Enable::OnEnable() {
    CancelScheduled();
    Schedule(time, [this] { Deactive(); });
}

void Enable::Deactive() {
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}
