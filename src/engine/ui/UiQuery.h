#pragma once
// Questions scripts, tests and the renderer ask about UI elements (objects inside a canvas), by name.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class SceneObject;

// "A/B/C": an element named C with an ancestor B, which has an ancestor A (not necessarily direct
// parents), so a name that repeats in every slot is reached through the slot.
bool UiMatchesPath(const SceneObject& element, std::string_view path);

// Names may be paths "PARENT/CHILD": the element CHILD with an ancestor PARENT.
// The one active element with this name. Null, with the reason in `message`, when there is none
// or when several are active.
SceneObject* UiFind(const Scene& scene, std::string_view name, std::string* message = nullptr);
// The same among all elements, inactive ones included; when several match, the active one wins,
// then the earliest created (`message` names the ambiguity).
SceneObject* UiFindAny(const Scene& scene, std::string_view name, std::string* message = nullptr);

// Product of the group opacities down to it and its own graphic's alpha.
float UiEffectiveOpacity(const SceneObject& element);
// Active in the hierarchy, in a shown canvas, drawn (an enabled graphic, if it has any), effective
// opacity above 0 and not scrolled wholly out of its scroll area.
bool UiIsVisible(const SceneObject& element);
// Its button (if any) and every group above allow interaction.
bool UiIsInteractable(const SceneObject& element);
// The centre of the element in screen pixels; empty outside screen canvases.
std::optional<Vec2> UiScreenCenter(const SceneObject& element);

// Where a script's tap on NAME presses: the centre of the unique active element, when it is visible,
// interactable and the element taking the pointer there is it or one of its children. Otherwise empty,
// with a message naming what was not found, hidden, covered or not interactable.
std::optional<Vec2> UiPressPoint(const Scene& scene, std::string_view name, std::string* message = nullptr);

} // namespace engine
