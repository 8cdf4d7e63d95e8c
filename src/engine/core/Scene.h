#pragma once
// The loaded scene: every live object in creation order, the lists that drive the hooks,
// and instantiation of templates.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Clones a template (or a live object): internal references point at the clone's parts;
    // an active clone runs its creation and enable hooks before this returns.
    SceneObject* Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    template <class T> T* Instantiate(const T& component, SceneObject* parent = nullptr);

    // While building, objects and components are made without hooks; EndBuild runs the
    // creation and enable hooks of everything in execution order.
    void BeginBuild() { building_ = true; }
    void EndBuild();
    bool Building() const { return building_; }

    // First component of type T on any object, active or not, in creation order.
    template <class T> T* Find() const;
    template <class T> std::vector<T*> FindAll(bool includeInactive = true) const;
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    // --- used by the engine and by SceneObject/Component --------------------------------
    void Refresh(Component& c);
    void OnActivationChanged(SceneObject& obj, bool active);
    void DestroyObject(SceneObject& obj, bool runHooks = true);
    void DestroyComponent(Component& c, bool runHooks = true);
    void Adopt(std::unique_ptr<SceneObject> obj);
    void AssignOrder(Component& c);
    void ReorderAll();

    // Enabled-and-active components in execution order; a fresh copy for safe iteration.
    std::vector<Component*> Snapshot();
    void RunStarts();
    // Destroys the scene's objects; survivors stay unless `everything`.
    void Unload(bool everything, bool runHooks = true);
    void CollectGarbage();

private:
    void ActivateTree(SceneObject& obj);
    void DeactivateTree(SceneObject& obj);
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map,
                           std::vector<Component*>& clones);
    void Unlist(Component& c);
    static bool ByOrder(const Component* a, const Component* b);

    Engine& engine_;
    bool building_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Component*> active_;
    std::vector<Component*> pendingStart_;
    bool activeDirty_ = false;
    bool objectsDirty_ = false;
};

template <class T> T* Scene::Find() const {
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (T* t : o->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}

template <class T> T* Scene::Instantiate(const T& component, SceneObject* parent) {
    const SceneObject& src = component.Owner();
    size_t index = 0;
    for (auto& c : src.Components()) {
        if (c.get() == &component) break;
        ++index;
    }
    SceneObject* clone = Instantiate(src, parent);
    return dynamic_cast<T*>(clone->Components()[index].get());
}

} // namespace engine
