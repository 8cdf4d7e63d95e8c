/*
 * Resolves UI elements by name and answers what a user could see or press at this moment. Lookups
 * gather matching objects that sit under a canvas, and the state questions read a freshly computed
 * UiNode from UiLayout, so they keep nothing between calls. UiPressPoint chains them: find,
 * visible, interactable, centre, then a hit test at that point. The first step that fails ends the
 * chain and words the message.
 */
#include "engine/ui/UiQuery.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// Callers may pass no message, so a null pointer just drops the text.
void Say(std::string* message, std::string text) {
    if (message) *message = std::move(text);
}

// Objects outside a canvas never match, even when their name does. With activeOnly false, the
// hidden ones come too, in the order of scene.Objects().
std::vector<SceneObject*> Named(const Scene& scene, std::string_view name, bool activeOnly) {
    std::vector<SceneObject*> out;
    for (const auto& o : scene.Objects()) {
        if (!o->IsAlive() || !UiMatchesPath(*o, name)) continue;
        if (activeOnly && !o->ActiveInHierarchy()) continue;
        if (UiLayout::CanvasOf(*o)) out.push_back(o.get());
    }
    return out;
}

const Graphic* FirstGraphic(const SceneObject& o) {
    return o.GetComponent<Graphic>();
}

// The walk starts at `o` itself, so an element counts as its own ancestor; a null `o` gives false.
bool IsSelfOrAncestor(const SceneObject* ancestor, const SceneObject* o) {
    for (; o; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

} // namespace

// Checks the last name against the object, then climbs the parents to use up the rest from right
// to left. For "A/B/C" on a C whose parents are X, B, A: X is skipped, B shortens the rest to "A",
// and A completes the match. Taking the nearest match is enough because only the order of the
// ancestors counts.
bool UiMatchesPath(const SceneObject& o, std::string_view path) {
    size_t cut = path.rfind('/');
    if (cut == std::string_view::npos) return o.Name() == path;
    if (o.Name() != path.substr(cut + 1)) return false;
    std::string_view rest = path.substr(0, cut);
    for (const SceneObject* a = o.Parent(); a; a = a->Parent()) {
        size_t c = rest.rfind('/');
        std::string_view want = c == std::string_view::npos ? rest : rest.substr(c + 1);
        if (a->Name() != want) continue;
        if (c == std::string_view::npos) return true;
        rest = rest.substr(0, c);
    }
    return false;
}

SceneObject* UiFind(const Scene& scene, std::string_view name, std::string* message) {
    std::vector<SceneObject*> found = Named(scene, name, true);
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        // The second search, with inactive elements included, runs only to tell "hidden" from
        // "does not exist".
        Say(message, Named(scene, name, false).empty() ? "no UI element named " + std::string(name)
                                                       : "UI element " + std::string(name) + " is hidden");
    } else {
        Say(message, std::to_string(found.size()) + " active UI elements are named " + std::string(name));
    }
    return nullptr;
}

SceneObject* UiFindAny(const Scene& scene, std::string_view name, std::string* message) {
    std::vector<SceneObject*> found = Named(scene, name, false);
    if (found.empty()) {
        Say(message, "no UI element named " + std::string(name));
        return nullptr;
    }
    // Several matches fill in the message and still return an element, so a message here does not
    // mean failure.
    if (found.size() > 1) {
        Say(message, std::to_string(found.size()) + " UI elements are named " + std::string(name));
        for (SceneObject* o : found) {
            if (o->ActiveInHierarchy()) return o;
        }
    }
    return found.front();
}

// Zero outside a canvas. Without a graphic only the groups count: groups giving 0.5 and a graphic
// alpha of 0.5 make 0.25.
float UiEffectiveOpacity(const SceneObject& element) {
    std::optional<UiNode> n = UiLayout::Node(element);
    if (!n) return 0.0f;
    const Graphic* g = FirstGraphic(element);
    return n->opacity * (g ? math::Clamp01(g->color.a) : 1.0f);
}

bool UiIsVisible(const SceneObject& element) {
    // Needed first because UiLayout::Node also resolves inactive objects.
    if (!element.ActiveInHierarchy()) return false;
    std::optional<UiNode> n = UiLayout::Node(element);
    if (!n || !n->canvas->IsShown()) return false;
    if (const Graphic* g = FirstGraphic(element); g && !g->Enabled()) return false;
    if (UiEffectiveOpacity(element) <= 0.0f) return false;
    return !n->clipped || n->clip.Overlaps(n->CanvasRect());
}

// A button answers for itself; other elements go by the groups above them, and outside a canvas
// the answer is false.
bool UiIsInteractable(const SceneObject& element) {
    if (const Button* b = element.GetComponent<Button>()) return b->IsInteractable();
    std::optional<UiNode> n = UiLayout::Node(element);
    return n && n->interactable;
}

std::optional<Vec2> UiScreenCenter(const SceneObject& element) {
    std::optional<UiNode> n = UiLayout::Node(element);
    if (!n || n->canvas->mode != CanvasMode::Screen) return std::nullopt;
    Vec2 c = n->CanvasCenter();
    // An element spanning x 0 to 100 with a clip from 0 to 40 gives 20, not 50, so the point stays
    // inside the scroll area.
    if (n->clipped) c = n->CanvasRect().Intersect(n->clip).Center(); // the part still showing
    return n->canvas->CanvasToScreen(c);
}

std::optional<Vec2> UiPressPoint(const Scene& scene, std::string_view name, std::string* message) {
    SceneObject* e = UiFind(scene, name, message);
    if (!e) return std::nullopt;
    std::string id(name);
    if (!UiIsVisible(*e)) {
        Say(message, "UI element " + id + " is hidden");
        return std::nullopt;
    }
    if (!UiIsInteractable(*e)) {
        Say(message, "UI element " + id + " is not interactable");
        return std::nullopt;
    }
    std::optional<Vec2> p = UiScreenCenter(*e);
    if (!p) {
        Say(message, "UI element " + id + " is not on a screen canvas");
        return std::nullopt;
    }
    SceneObject* hit = UiLayout::HitTest(scene, *p);
    // The hit may be a child of the element, so the search climbs from the hit. No hit at all also
    // fails here and gets its own wording.
    if (!IsSelfOrAncestor(e, hit)) {
        Say(message,
            "UI element " + id + (hit ? " is covered by " + hit->Name() : " does not take the pointer"));
        return std::nullopt;
    }
    return p;
}

} // namespace engine
