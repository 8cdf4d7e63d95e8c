/*
 * Moves components through their create, enable, start, disable and destroy hooks, and owns the
 * objects they sit on. Activation changes, EndBuild and cloning funnel into Refresh, which
 * compares a component's flags with the state it should have and runs the hooks that close the
 * gap. Refresh also feeds two raw pointer lists: the active list, which Snapshot prunes, sorts and
 * copies, and the start queue, which RunStarts drains. Destruction only flags, unlinks and parks
 * things; CollectGarbage frees them later, after purging both lists. While the building flag is
 * set Refresh does nothing, so a build must be closed by EndBuild.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

// Compares execution order first and attach sequence second, so ties run in the order of
// attachment: (0, 7) comes before (0, 9), and both before (5, 1).
bool Scene::ByOrder(const Component* a, const Component* b) {
    return std::tie(a->order_, a->seq_) < std::tie(b->order_, b->seq_);
}

Scene::~Scene() = default;

// The sequence counter is static, so numbers are shared by all scenes. A template parent has a
// null scene and is refused like one from another scene.
SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    static uint64_t nextSeq = 1;
    auto obj = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject* raw = obj.get();
    raw->seq_ = nextSeq++;
    if (parent) {
        if (parent->scene_ != this) {
            Log::Warning("CreateObject: the parent belongs to another scene; made a root instead");
        } else {
            raw->parent_ = parent;
            parent->children_.push_back(raw);
        }
    }
    objects_.push_back(std::move(obj));
    return raw;
}

// Takes ownership only: the scene pointer, sequence number and parent stay as they were, and no
// hooks run.
void Scene::Adopt(std::unique_ptr<SceneObject> obj) {
    objects_.push_back(std::move(obj));
}

void Scene::AssignOrder(Component& c) {
    c.order_ = engine_.Order().Of(c.TypeName());
}

// Each component caches its order when attached, so a change to the order table reaches existing
// components only through this call. The dirty flag makes the next Snapshot sort again.
void Scene::ReorderAll() {
    for (auto& o : objects_) {
        for (auto& c : o->components_)
            AssignOrder(*c);
    }
    activeDirty_ = true;
}

// Leaves the pointer in active_ with inVector_ still set; the next Snapshot removes it. Erasing
// lazily lets a component be disabled and enabled again without a second entry.
void Scene::Unlist(Component& c) {
    c.listed_ = false;
    activeDirty_ = true;
}

// Brings one component in line with its enabled flag and its owner's activity. Calling it again
// with nothing changed does nothing. Flags are written before each hook, so a hook that leads back
// here sees the new state and is not run twice.
void Scene::Refresh(Component& c) {
    if (building_ || c.destroyed_ || !c.owner_ || c.owner_->destroyed_) return;
    SceneObject& o = *c.owner_;
    if (o.ActiveInHierarchy() && !c.created_) {
        c.created_ = true;
        c.OnCreate();
        // OnCreate may destroy its own component; the memory is still held in deadComponents_, so
        // the flag can be read.
        if (c.destroyed_) return;
    }
    // Worked out after OnCreate, because that hook may have changed the enabled flag or the
    // activity. A disabled component on an active object is therefore created but not enabled.
    bool want = c.enabled_ && c.created_ && o.ActiveInHierarchy() && !o.destroyed_;
    if (want && !c.enabledActive_) {
        c.enabledActive_ = true;
        c.listed_ = true;
        if (!c.inVector_) {
            active_.push_back(&c);
            c.inVector_ = true;
        }
        activeDirty_ = true;
        // Disabling and enabling before the first start queues the component twice; RunStarts
        // drops the second entry through started_.
        if (!c.started_) pendingStart_.push_back(&c);
        c.OnEnable();
    } else if (!want && c.enabledActive_) {
        c.enabledActive_ = false;
        Unlist(c);
        c.OnDisable();
    }
}

void Scene::OnActivationChanged(SceneObject& obj, bool active) {
    if (active) {
        ActivateTree(obj);
    } else {
        DeactivateTree(obj);
    }
}

// Handles an object's components before its children. The index loop rereads the size each time
// because a hook may attach components and reallocate the vector.
void Scene::ActivateTree(SceneObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i)
        Refresh(*obj.components_[i]);
    // Hooks may reparent or destroy children, so the walk uses a copy and checks each child again
    // before descending.
    std::vector<SceneObject*> kids = obj.children_;
    for (SceneObject* k : kids) {
        if (k->parent_ == &obj && k->activeSelf_ && !k->destroyed_) ActivateTree(*k);
    }
}

// Refresh does not call StopAll, so it is done here for each component, including those that were
// already disabled. Children with their own flag off were inactive before and are skipped.
void Scene::DeactivateTree(SceneObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        engine_.GetScheduler().StopAll(c);
        Refresh(c);
    }
    std::vector<SceneObject*> kids = obj.children_;
    for (SceneObject* k : kids) {
        if (k->parent_ == &obj && k->activeSelf_ && !k->destroyed_) DeactivateTree(*k);
    }
}

// Gathers components from the whole scene before sorting, so hooks follow execution order across
// objects instead of going object by object. The flag is cleared first, or Refresh would return at
// once. Pointers are collected up front because hooks may add objects and reallocate objects_.
void Scene::EndBuild() {
    building_ = false;
    std::vector<Component*> all;
    for (auto& o : objects_) {
        if (o->destroyed_ || !o->ActiveInHierarchy()) continue;
        for (auto& c : o->components_)
            all.push_back(c.get());
    }
    std::stable_sort(all.begin(), all.end(), ByOrder);
    for (Component* c : all)
        Refresh(*c);
}

// Copies depth first and records each source and copy pair in the map. The active flag is written
// directly, and the pose is copied in local terms, so the clone keeps the source's offset relative
// to its new parent.
SceneObject* Scene::CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& clones) {
    SceneObject* obj = CreateObject(src.name_, parent);
    obj->tag_ = src.tag_;
    obj->layer_ = src.layer_;
    obj->activeSelf_ = src.activeSelf_;
    obj->transform_.SetLocalPose(src.transform_.LocalPosition(), src.transform_.LocalRotation());
    obj->transform_.SetLocalScale(src.transform_.LocalScale());
    map.Add(src, *obj);
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        // AddComponent sets cloneFn_ only for copy-constructible types.
        if (!c->cloneFn_) {
            Log::Warning("Instantiate: component " + std::string(c->TypeName()) + " on '" + src.name_ +
                         "' cannot be copied and was left out");
            continue;
        }
        std::unique_ptr<Component> copy = c->cloneFn_(*c);
        map.Add(*c, *copy);
        clones.push_back(copy.get());
        obj->Attach(std::move(copy));
    }
    for (SceneObject* child : src.children_) {
        if (!child->destroyed_) CloneTree(*child, obj, map, clones);
    }
    return obj;
}

// Works in fixed steps: copy the tree with hooks held back, apply the map, call OnCloned, then
// activate. The former building flag is restored, so a clone made during a build waits for
// EndBuild.
SceneObject* Scene::Instantiate(const SceneObject& source, SceneObject* parent) {
    CloneMap map;
    std::vector<Component*> clones;
    SceneObject* root = nullptr;
    {
        CloneContext ctx;
        bool wasBuilding = building_;
        building_ = true;
        root = CloneTree(source, parent, map, clones);
        building_ = wasBuilding;
        ctx.Apply(map);
    }
    // Runs once the whole tree exists and is mapped, and before this call activates the clone, so
    // a hook can look up parts that were copied after its own.
    for (Component* c : clones)
        c->OnCloned(map);
    if (!building_ && root->ActiveInHierarchy()) ActivateTree(*root);
    return root;
}

namespace {
void CollectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.Children())
        CollectTree(*c, out);
}
} // namespace

// Works in passes over the whole tree, so the OnDisable calls come before the first OnDestroy, and
// objects are flagged dead only after the hooks have run. The memory stays until CollectGarbage.
void Scene::DestroyObject(SceneObject& obj, bool runHooks) {
    if (obj.destroyed_ || obj.scene_ != this) return;
    std::vector<SceneObject*> tree;
    CollectTree(obj, tree);
    if (runHooks) {
        for (SceneObject* o : tree) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                engine_.GetScheduler().StopAll(c);
                if (c.enabledActive_ && !c.destroyed_) {
                    c.enabledActive_ = false;
                    Unlist(c);
                    c.OnDisable();
                }
            }
        }
        for (SceneObject* o : tree) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.created_ && !c.destroyed_) c.OnDestroy();
            }
        }
    }
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            // With runHooks false the first pass is skipped, which makes this the only StopAll.
            engine_.GetScheduler().StopAll(*c);
            engine_.GetScheduler().CancelAll(*c);
            c->destroyed_ = true;
            c->enabledActive_ = false;
            Unlist(*c);
            c->MarkDead();
        }
        o->destroyed_ = true;
        o->MarkDead();
    }
    // Only the top object is unlinked; links inside the dead tree stay until it is freed.
    if (obj.parent_ && !obj.parent_->destroyed_) obj.parent_->RemoveChild(&obj);
    objectsDirty_ = true;
}

void Scene::DestroyComponent(Component& c, bool runHooks) {
    if (c.destroyed_) return;
    engine_.GetScheduler().StopAll(c);
    if (runHooks && c.enabledActive_) {
        c.enabledActive_ = false;
        Unlist(c);
        c.OnDisable();
    }
    if (runHooks && c.created_) c.OnDestroy();
    engine_.GetScheduler().CancelAll(c);
    c.destroyed_ = true;
    c.enabledActive_ = false;
    Unlist(c);
    c.MarkDead();
    auto& comps = c.owner_->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == &c) {
            // Ownership moves out before the slot is erased, so the component outlives this call
            // and callers further up the stack can still read its flags.
            deadComponents_.push_back(std::move(*it));
            comps.erase(it);
            break;
        }
    }
    objectsDirty_ = true;
}

// Prunes and sorts only when something changed. Clearing inVector_ on removal lets Refresh append
// the component again later.
std::vector<Component*> Scene::Snapshot() {
    if (activeDirty_) {
        std::erase_if(active_, [](Component* c) {
            if (c->listed_) return false;
            c->inVector_ = false;
            return true;
        });
        std::stable_sort(active_.begin(), active_.end(), ByOrder);
        activeDirty_ = false;
    }
    return active_;
}

void Scene::RunStarts() {
    std::vector<Component*> pending;
    // Swapping first means components enabled by an OnStart hook land in the fresh queue and wait
    // for the next call.
    pending.swap(pendingStart_);
    std::stable_sort(pending.begin(), pending.end(), ByOrder);
    for (Component* c : pending) {
        // A component disabled before its start is dropped here but not lost: started_ is still
        // false, so enabling it queues it again.
        if (c->destroyed_ || c->started_ || !c->enabledActive_) continue;
        c->started_ = true;
        c->OnStart();
    }
}

// Roots are listed first because hooks may add to objects_ during the loop. The survival flag is
// read on roots only and decides for the whole tree.
void Scene::Unload(bool everything, bool runHooks) {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_) {
        if (!o->destroyed_ && !o->parent_ && (everything || !o->survives_)) roots.push_back(o.get());
    }
    for (SceneObject* r : roots)
        DestroyObject(*r, runHooks);
    CollectGarbage();
}

// Frees what was destroyed earlier, so raw pointers to those objects and components dangle
// afterwards. Destruction goes through Unlist, which marks the active list dirty and so makes
// Snapshot really prune it.
void Scene::CollectGarbage() {
    if (!objectsDirty_) return;
    // Lists may still point at the dead; drop those entries before freeing.
    Snapshot();
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_) {
        // Moving leaves null slots, which are erased before the graveyard is cleared, so objects_
        // is already consistent when destructors run.
        if (o->destroyed_) graveyard_.push_back(std::move(o));
    }
    std::erase_if(objects_, [](auto& p) { return !p; });
    graveyard_.clear();
    deadComponents_.clear();
    objectsDirty_ = false;
}

// With duplicate names the first match in objects_ order wins; an inactive match is passed over,
// not returned as a failure.
SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroyed_ || o->name_ != name) continue;
        if (includeInactive || o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    }
    return out;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_) {
        if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
    }
    return out;
}

} // namespace engine
