/*
 * Switches one map area's picture, flag, overlays and fighting animation together, so that they
 * follow a single state.
 */
#include "rewards/Destination.h"

#include "engine/core/Transform.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void Destination::ChangeState(DestinationState next) {
    state = next;
    const bool fought = next == DestinationState::WAR || next == DestinationState::WARING;
    if (image && fought) image->sprite = warPicture;
    if (image && next == DestinationState::OCCUPIED) image->sprite = occupiedPicture;
    Show(flag, next == DestinationState::OCCUPIED);
    Show(g_Lock, next == DestinationState::LOCK);
    Show(g_War, fought);
    if (!anim) return;
    // The animator runs only for a fought area, and it is enabled before its trigger is set.
    anim->SetEnabled(fought);
    if (next == DestinationState::WAR) anim->SetTrigger("startwar");
    if (next == DestinationState::WARING) anim->SetTrigger("war");
}

engine::Vec3 Destination::GetFlagPos() const {
    // Adding the two local positions gives a point in the parent's space only while the area
    // itself is neither rotated nor scaled.
    engine::Vec3 p = transform().LocalPosition();
    if (flag) p += flag->transform().LocalPosition();
    return p;
}
