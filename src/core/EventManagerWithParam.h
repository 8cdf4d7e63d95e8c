#pragma once
// A process-wide registry of one-argument callbacks keyed by a GameEvent hub object, one registry
// per argument type. It lives for the whole run and is emptied only by Clear. A callback already
// in a key's list (same target and method) is not added again.
#include <algorithm>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/GameEvent.h"
#include "engine/core/Multicast.h"

template <class T> class EventManagerWithParam {
public:
    using Callback = std::function<void(T)>;
    struct Entry {
        engine::ListenerKey key;
        Callback fn;
    };
    // The key is only compared, never dereferenced.
    using Dictionary = std::map<const GameEvent*, std::vector<Entry>>;

    static Dictionary& EventDictionaryWithParam() {
        static Dictionary dictionary;
        return dictionary;
    }

    static void AddListener(const GameEvent* event, engine::ListenerKey key, Callback callback) {
        auto& list = EventDictionaryWithParam()[event];
        if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; })) return;
        list.push_back({key, std::move(callback)});
    }
    template <class U, class M>
    requires std::is_base_of_v<M, U>
    static void AddListener(const GameEvent* event, U* target, void (M::*method)(T)) {
        M* self = target;
        AddListener(event, engine::ListenerKey::Of(self, method),
                    [self, method](T p) { (self->*method)(p); });
    }

    static void RemoveListener(const GameEvent* event, const engine::ListenerKey& key) {
        auto& dict = EventDictionaryWithParam();
        auto it = dict.find(event);
        if (it == dict.end()) return;
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; });
        if (found != list.end()) list.erase(found);
    }
    template <class U, class M>
    requires std::is_base_of_v<M, U>
    static void RemoveListener(const GameEvent* event, U* target, void (M::*method)(T)) {
        M* self = target;
        RemoveListener(event, engine::ListenerKey::Of(self, method));
    }

    static void CallEvent(const GameEvent* event, T param) {
        auto& dict = EventDictionaryWithParam();
        auto it = dict.find(event);
        if (it == dict.end()) return;
        std::vector<Entry> snapshot = it->second;
        for (auto& e : snapshot)
            e.fn(param);
    }

    static void Clear() { EventDictionaryWithParam().clear(); }
};
