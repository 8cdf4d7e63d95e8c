#pragma once
// A trigger volume made of a UI element's rectangle (inventory slots against the visible window of
// their scrolling grid, page dots against the page marker). Overlaps are tested in canvas units in
// every physics step by UiTriggerSystem, with the enter/exit rules of physics triggers.
//
// Components on the trigger's object that implement UiTriggerReceiver hear the callbacks. They are not
// the Component trigger callbacks because those take physics colliders.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiTrigger;

class UiTriggerReceiver {
public:
    virtual ~UiTriggerReceiver() = default;
    virtual void OnUiTriggerEnter(UiTrigger& /*other*/) {}
    virtual void OnUiTriggerExit(UiTrigger& /*other*/) {}
};

class UiTrigger : public Component {
public:
    const std::string& Tag() const { return Owner().Tag(); }
    bool CompareTag(std::string_view tag) const { return Owner().CompareTag(tag); }
    // The element's bounding box in canvas units.
    UiRect Rect() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
