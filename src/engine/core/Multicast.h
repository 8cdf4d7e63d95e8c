#pragma once
// A list of callbacks whose registrations are identified by (target, method), so a listener can
// be removed with a freshly built callback. Duplicates are allowed and run twice; removal takes the
// most recent matching registration. Raising iterates over a snapshot taken when the raise starts.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

struct ListenerKey {
    const void* target = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> method{};

    friend bool operator==(const ListenerKey& a, const ListenerKey& b) {
        return a.target == b.target && a.type == b.type && a.method == b.method;
    }

    template <class T, class M> static ListenerKey Of(const T* target, M method) {
        static_assert(sizeof(M) <= 16);
        ListenerKey k;
        k.target = target;
        k.type = typeid(M);
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    // For callbacks that are not member functions: any stable target and a number.
    static ListenerKey Custom(const void* target, unsigned id) {
        ListenerKey k;
        k.target = target;
        std::memcpy(k.method.data(), &id, sizeof(id));
        return k;
    }
};

template <class... Args> class Multicast {
public:
    using Fn = std::function<void(Args...)>;

    // The method may be declared in a base class of the target's type.
    template <class T, class M>
    requires std::is_base_of_v<M, T>
    void Add(T* target, void (M::*method)(Args...)) {
        M* self = target;
        Add(ListenerKey::Of(self, method), [self, method](Args... a) { (self->*method)(a...); });
    }
    void Add(ListenerKey key, Fn fn) { entries_.push_back({key, std::move(fn)}); }

    template <class T, class M>
    requires std::is_base_of_v<M, T>
    bool Remove(T* target, void (M::*method)(Args...)) {
        const M* self = target;
        return Remove(ListenerKey::Of(self, method));
    }
    bool Remove(const ListenerKey& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    template <class T, class M>
    requires std::is_base_of_v<M, T>
    bool Contains(T* target, void (M::*method)(Args...)) const {
        const M* self = target;
        auto key = ListenerKey::Of(self, method);
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    }

    void Raise(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot)
            e.fn(args...);
    }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        ListenerKey key;
        Fn fn;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
