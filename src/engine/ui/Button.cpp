#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Group.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        for (const Group* g : o->GetComponents<Group>()) {
            if (g->Enabled() && !g->interactable) return false;
        }
    }
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // Actions may add or remove actions; this click runs the list as it was.
    std::vector<std::function<void()>> actions = onClick;
    for (auto& a : actions) {
        if (a) a();
    }
    return true;
}

void Button::OnPointerClick(PointerEvent&) {
    Click();
}

} // namespace engine
