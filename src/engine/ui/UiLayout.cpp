/*
 * Computes where UI elements lie on their canvas and which one a screen point hits. Each UiNode is
 * built from its parent's: the root from the canvas, then ChildNode adds anchors, local transform,
 * groups and clipping. Node builds the chain down to one object, Walk a whole active tree, and
 * HitTest searches those lists backwards. Nothing is cached, so results reflect the current
 * fields, and a node is a snapshot that later changes do not update.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"

namespace engine {

namespace {

glm::mat3 Translate(Vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Only the rotation about the view axis matters on a flat canvas.
glm::mat3 RotateScale(const Transform& t) {
    Vec3 x = t.LocalRotation() * Vec3(1, 0, 0);
    float angle = std::atan2(x.y, x.x);
    float c = std::cos(angle), s = std::sin(angle);
    Vec3 scale = t.LocalScale();
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

Vec2 Apply(const glm::mat3& m, Vec2 p) {
    return Vec2(m * glm::vec3(p, 1.0f));
}

void ApplyGroups(const SceneObject& obj, UiNode& node) {
    for (const Group* g : obj.GetComponents<Group>()) {
        if (!g->Enabled()) continue;
        // Factors multiply down the tree: 0.5 inside 0.5 gives 0.25. The two flags below are only
        // ever set one way, so an inner group cannot reopen what an outer one closed.
        node.opacity *= math::Clamp01(g->opacity);
        if (!g->interactable) node.interactable = false;
        if (!g->interactable || !g->blocksPointer) node.pointerBlocked = true;
    }
}

UiNode RootNode(const SceneObject& obj, Canvas& canvas) {
    UiNode n;
    n.object = const_cast<SceneObject*>(&obj);
    n.canvas = &canvas;
    n.size = canvas.size;
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) n.pivot = rt->pivot;
    // Local coordinates have the pivot as origin. With a pivot of (0.5, 0.5) on 1080x1920 this
    // moves the origin to (540, 960), which puts the canvas's bottom-left corner at (0, 0).
    n.toCanvas = Translate(n.pivot * n.size);
    ApplyGroups(obj, n);
    return n;
}

// The clip a parent hands to its children: a scroll area clips to its own rect.
void ClipChildrenOf(const UiNode& parent, UiNode& child) {
    const ScrollArea* area = parent.object->GetComponent<ScrollArea>();
    if (!area || !area->Enabled()) return;
    UiRect r = parent.CanvasRect();
    // Nested areas narrow the clip; it is in canvas units and axis-aligned, so a rotated area
    // clips to its bounding box.
    child.clip = child.clipped ? child.clip.Intersect(r) : r;
    child.clipped = true;
}

UiNode ChildNode(const UiNode& parent, const SceneObject& obj) {
    UiNode n;
    n.object = const_cast<SceneObject*>(&obj);
    n.canvas = parent.canvas;
    n.depth = parent.depth + 1;
    n.opacity = parent.opacity;
    n.interactable = parent.interactable;
    n.pointerBlocked = parent.pointerBlocked;
    n.clipped = parent.clipped;
    n.clip = parent.clip;
    ClipChildrenOf(parent, n);

    Vec2 anchorMin{0.0f}, anchorMax{1.0f}, sizeDelta{0.0f};
    n.pivot = Vec2(0.5f);
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        sizeDelta = rt->sizeDelta;
        n.pivot = rt->pivot;
    }
    Vec2 parentMin = -parent.pivot * parent.size;
    Vec2 lo = parentMin + anchorMin * parent.size;
    Vec2 hi = parentMin + anchorMax * parent.size;
    // Parent 1080 wide with pivot 0.5, anchors 0 and 1, delta -80: the size is 1000 and lo to hi
    // is -540 to 540. A pivot of 0.5 puts the reference at 0, a pivot of 0 at -540.
    n.size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    Vec2 reference = lo + (hi - lo) * n.pivot;
    Vec3 local = obj.transform().LocalPosition();
    // Read right to left: scale and rotate about the pivot, move the pivot into place, then apply
    // the parent's transform.
    n.toCanvas =
        parent.toCanvas * Translate(reference + Vec2(local.x, local.y)) * RotateScale(obj.transform());
    ApplyGroups(obj, n);
    return n;
}

void WalkChildren(const UiNode& parent, std::vector<UiNode>& out) {
    for (SceneObject* child : parent.object->Children()) {
        // Nested canvases are left out with their subtree; each is laid out as a root of its own.
        // ActiveSelf is enough because Walk has checked the canvas object and each level checks
        // its own.
        if (!child->ActiveSelf() || child->GetComponent<Canvas>()) continue;
        out.push_back(ChildNode(parent, *child));
        UiNode copy = out.back(); // out may grow and move
        WalkChildren(copy, out);
    }
}

} // namespace

UiRect UiNode::CanvasRect() const {
    UiRect local = LocalRect();
    Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Vec2 p = Apply(toCanvas, corners[0]);
    UiRect r{p, p};
    for (int i = 1; i < 4; ++i) {
        p = Apply(toCanvas, corners[i]);
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

Vec2 UiNode::CanvasCenter() const {
    return Apply(toCanvas, LocalRect().Center());
}

bool UiNode::Contains(Vec2 canvasPoint) const {
    if (clipped && !clip.Contains(canvasPoint)) return false;
    float det = glm::determinant(toCanvas);
    if (std::abs(det) < 1e-12f) return false; // scaled to nothing
    // Testing in the element's own space hits a rotated element by its true shape, not its
    // bounding box.
    Vec2 local = Apply(glm::inverse(toCanvas), canvasPoint);
    return LocalRect().Contains(local);
}

Canvas* UiLayout::CanvasOf(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

std::optional<UiNode> UiLayout::Node(const SceneObject& obj) {
    std::vector<const SceneObject*> chain;
    Canvas* canvas = nullptr;
    for (const SceneObject* o = &obj; o; o = o->Parent()) {
        chain.push_back(o);
        if ((canvas = o->GetComponent<Canvas>())) break;
    }
    if (!canvas) return std::nullopt;
    UiNode node = RootNode(*chain.back(), *canvas);
    // The chain runs from the object up to the canvas, so it is read in reverse, skipping the root
    // built above.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        node = ChildNode(node, **it);
    return node;
}

std::vector<UiNode> UiLayout::Walk(const Canvas& canvas) {
    std::vector<UiNode> out;
    if (!canvas.Owner().ActiveInHierarchy()) return out;
    out.push_back(RootNode(canvas.Owner(), const_cast<Canvas&>(canvas)));
    UiNode root = out.back();
    WalkChildren(root, out);
    return out;
}

std::vector<Canvas*> UiLayout::ScreenCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.FindAll<Canvas>(false)) {
        if (c->mode == CanvasMode::Screen && c->IsShown()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}

bool UiLayout::IsHitTestable(const UiNode& node) {
    if (node.pointerBlocked || !node.object->ActiveInHierarchy()) return false;
    for (const Graphic* g : node.object->GetComponents<Graphic>()) {
        if (g->Enabled() && g->raycastTarget) return true;
    }
    return false;
}

SceneObject* UiLayout::HitTest(const Scene& scene, Vec2 screenPx) {
    std::vector<Canvas*> canvases = ScreenCanvases(scene);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Vec2 p = (*c)->ScreenToCanvas(screenPx);
        std::vector<UiNode> nodes = Walk(**c);
        // Walk lists parents before children and earlier siblings before later ones, so the
        // reverse order meets the topmost element first. That element ends the search even when it
        // has no handler, and hides the canvases beneath it.
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (IsHitTestable(*n) && n->Contains(p)) return n->object;
        }
    }
    return nullptr;
}

} // namespace engine
