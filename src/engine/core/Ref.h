#pragma once
// Ref<T>: a handle to an object or component that reads as empty once its target is destroyed.
// Refs copied while a template is being cloned are re-pointed at the clone's own parts.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Source-to-clone identity map of one Instantiate call.
class CloneMap {
public:
    void Add(const Object& source, Object& clone) { map_[source.Token().get()] = &clone; }
    Object* Find(const LifeToken* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }
    // Raw pointers held by a component can be remapped by hand in Component::OnCloned.
    template <class T> T* Remap(T* p) const {
        if (!p) return p;
        if (Object* o = Find(p->Token().get())) return dynamic_cast<T*>(o);
        return p;
    }

private:
    std::unordered_map<const LifeToken*, Object*> map_;
};

// Collects the Refs created by copying during a clone, so they can be remapped afterwards.
class CloneContext {
public:
    using RemapFn = void (*)(void* ref, const CloneMap& map);
    static CloneContext* Active() { return active_; }
    void Track(void* ref, RemapFn fn) { refs_.push_back({ref, fn}); }

    explicit CloneContext() : previous_(active_) { active_ = this; }
    ~CloneContext() { active_ = previous_; }
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Apply(const CloneMap& map) {
        for (auto& r : refs_)
            r.fn(r.ref, map);
        refs_.clear();
    }

private:
    struct Entry {
        void* ref;
        RemapFn fn;
    };
    std::vector<Entry> refs_;
    CloneContext* previous_;
    static inline thread_local CloneContext* active_ = nullptr;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.Get()) {}

    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) { TrackForClone(); }
    Ref(Ref&& o) noexcept = default;
    Ref& operator=(const Ref& o) = default;
    Ref& operator=(Ref&& o) noexcept = default;

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    void TrackForClone() {
        if (auto* ctx = CloneContext::Active(); ctx && token_) ctx->Track(this, &Ref::RemapThunk);
    }
    static void RemapThunk(void* self, const CloneMap& map) {
        auto* r = static_cast<Ref*>(self);
        if (!r->token_) return;
        if (Object* o = map.Find(r->token_.get())) {
            if (T* t = dynamic_cast<T*>(o)) {
                r->ptr_ = t;
                r->token_ = t->Token();
            }
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
