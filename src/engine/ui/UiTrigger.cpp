/*
 * Registers a UI element's rectangle with the trigger system while the component is enabled.
 */
#include "engine/ui/UiTrigger.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTriggerSystem.h"

namespace engine {

UiRect UiTrigger::Rect() const {
    // Resolved anew on each call; in no canvas the result is a zero-size rect at the origin.
    std::optional<UiNode> n = UiLayout::Node(Owner());
    return n ? n->CanvasRect() : UiRect{};
}

void UiTrigger::OnEnable() {
    if (Scene* s = Owner().GetScene()) s->GetEngine().System<UiTriggerSystem>().Add(*this);
}

void UiTrigger::OnDisable() {
    if (Scene* s = Owner().GetScene()) {
        if (auto* sys = s->GetEngine().FindSystem<UiTriggerSystem>()) sys->Remove(*this);
    }
}

} // namespace engine
