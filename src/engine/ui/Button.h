#pragma once
// A pressable control: runs its click actions in order when clicked while interactable. Interactable
// gates only the click actions and the look; other handlers on the same object still get their events.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public PointerHandler {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // Multiplies the object's graphic colour while not interactable.
    Vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    void AddListener(std::function<void()> action) { onClick.push_back(std::move(action)); }
    void RemoveAllListeners() { onClick.clear(); }

    // Own flag and every enabled group above.
    bool IsInteractable() const;
    Vec4 Tint() const { return IsInteractable() ? Vec4(1.0f) : disabledTint; }

    // Runs the actions when interactable; returns whether they ran.
    bool Click();

    void OnPointerClick(PointerEvent& e) override;
    unsigned HandledEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
};

} // namespace engine
