/*
 * Keeps the object tree consistent and reports changes of effective activity to the scene.
 * SetActive and SetParent both compare activity before and after the change and call the scene
 * only when it differs. Attach links a component to its owner before the scene may run hooks on
 * it. Objects without a scene are templates: they take the same structural changes, but no hooks
 * follow.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Log.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return !destroyed_;
}

// Under an inactive parent only the flag is stored: activity is false before and after, so no hook
// runs until the parent is activated.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    if (!scene_ || destroyed_ || scene_->Building()) return;
    bool now = ActiveInHierarchy();
    if (was != now) scene_->OnActivationChanged(*this, now);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

void SceneObject::RemoveChild(SceneObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Walks up from the new parent; meeting this object would mean a cycle, which would make the
    // parent walks endless.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Warning("cannot parent '" + name_ + "' under its own child");
            return;
        }
    }
    if (parent && parent->scene_ != scene_) {
        Log::Warning("cannot parent '" + name_ + "' across scenes or templates");
        return;
    }
    bool was = ActiveInHierarchy();
    // World values must be read before relinking, since they are computed through the old parent.
    Vec3 pos = transform_.Position();
    Quat rot = transform_.Rotation();
    Vec3 scale = transform_.LossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 2 gives 3 locally. A zero axis cannot be divided out, so the world value is kept there.
        Vec3 ps = parent_ ? parent_->transform_.LossyScale() : Vec3(1.0f);
        transform_.SetLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                      ps.y != 0 ? scale.y / ps.y : scale.y,
                                      ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    if (!scene_ || destroyed_ || scene_->Building()) return;
    bool now = ActiveInHierarchy();
    if (was != now) scene_->OnActivationChanged(*this, now);
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// The index counts positions after removal. Moving A to 5 in [A, B, C] leaves [B, C], clamps to 2
// and gives [B, C, A].
void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

// Resolves one path segment per call. If several children share the first name, the next one is
// tried when the rest of the path fails below the former.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (SceneObject* c : children_) {
        if (c->destroyed_ || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c;
        if (SceneObject* deeper = c->FindChild(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

SceneObject* SceneObject::CreateChild(std::string name) {
    SceneObject* child = nullptr;
    if (scene_) {
        child = scene_->CreateObject(std::move(name), this);
    } else {
        // The template store owns the new object, so only the raw links are set here.
        child = Templates::Create(std::move(name));
        child->parent_ = this;
        children_.push_back(child);
    }
    return child;
}

// Owner and sequence are set first because Refresh and the sort read them. On a live, active
// object OnCreate and, if enabled, OnEnable run before this returns.
Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    static uint64_t nextSeq = 1;
    raw->seq_ = nextSeq++;
    components_.push_back(std::move(c));
    if (scene_) {
        scene_->AssignOrder(*raw);
        if (!scene_->Building() && !destroyed_) scene_->Refresh(*raw);
    }
    return raw;
}

// In a scene the component is parked until CollectGarbage; on a template it is freed at once.
void SceneObject::RemoveComponent(Component* c) {
    if (!c || c->owner_ != this) return;
    if (scene_) {
        scene_->DestroyComponent(*c);
        return;
    }
    std::erase_if(components_, [&](auto& p) { return p.get() == c; });
}

// Marks the root because Unload tests the flag on roots only.
void SceneObject::DontDestroyOnLoad() {
    Root().survives_ = true;
}

void SceneObject::Destroy() {
    if (scene_) scene_->DestroyObject(*this);
}

} // namespace engine
