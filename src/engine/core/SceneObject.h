/*
 * Declares the scene node and implements its typed component lookups. The lookups test components
 * with dynamic_cast, so a base class or interface works as T, and the tree variants build on the
 * single-object ones by walking parents or recursing into children. AddComponent creates a
 * component, remembers how to copy its type and hands it to Attach. The same type serves live
 * objects and templates, told apart by whether the scene pointer is null.
 */
#pragma once
// A node of the scene: name, tag, layer, active flag, transform, children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// Owns its components but not its children or parent: objects belong to the scene or to the
// template store, and the tree links are raw pointers.
class SceneObject : public Object {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs the affected enable/disable hooks before returning.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* Parent() const { return parent_; }
    SceneObject& Root();
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    // Gives null when the index is out of range.
    SceneObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* FindChild(std::string_view name) const;
    // A new child; a template's child is part of the template.
    SceneObject* CreateChild(std::string name);

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeSelf = true) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void RemoveComponent(Component* c);

    // Templates never run hooks; their clones do.
    bool IsTemplate() const { return scene_ == nullptr; }
    Scene* GetScene() const { return scene_; }
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return survives_; }
    // Destroys this object and its children at once.
    void Destroy();

private:
    friend class Scene;
    friend class Templates;

    Component* Attach(std::unique_ptr<Component> c);
    void RemoveChild(SceneObject* child);

    // Null marks a template, which turns off hooks and scene calls.
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Unload consults this on roots only; DontDestroyOnLoad therefore sets it on the topmost
    // ancestor.
    bool survives_ = false;
    // Set while the memory is still held, so code with an old pointer can test it until
    // CollectGarbage runs.
    bool destroyed_ = false;
    // Given by Scene::CreateObject; template objects keep 0.
    uint64_t seq_ = 0;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    // Sibling order is the order of this vector, and tree walks follow it.
    std::vector<SceneObject*> children_;
    // Kept in attachment order, which decides which match GetComponent returns first.
    std::vector<std::unique_ptr<Component>> components_;
};

// On a live, active object the creation hook, and the enable hook if enabled, have run by the time
// the pointer comes back, so values they need must go in through the constructor arguments.
template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        // The concrete type is known only here, so the copy function is stored for CloneTree,
        // which sees plain Component references. The cast holds because the function sits on an
        // object built as T. Types that cannot be copied get no function and are left out of
        // clones.
        c->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    }
    return static_cast<T*>(Attach(std::move(c)));
}

// Returns the first match in attachment order and skips destroyed components, even while their
// memory is still held.
template <class T> T* SceneObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->IsAlive() && !c->destroyed_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Nearest match wins, starting with this object or its parent. Activity is not checked, so
// components on inactive ancestors are found too.
template <class T> T* SceneObject::GetComponentInParent(bool includeSelf) const {
    const SceneObject* o = includeSelf ? this : parent_;
    for (; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Searches depth first: this object, then each child's whole subtree before the next sibling.
// Without includeInactive, an inactive starting object yields null even if it holds a match.
template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

// Results come in the same depth-first order, an object's own components before those of its
// children. Each level builds its own vector, which the caller's level appends.
template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (SceneObject* c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        for (T* t : c->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    }
    return out;
}

// Defined here because the body needs the complete SceneObject type. Attach sets owner_ after
// construction, so a component's constructor cannot use these lookups.
template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
