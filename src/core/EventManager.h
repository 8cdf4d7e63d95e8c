#pragma once
// The string-keyed event bus. One EventManager is placed in the scene; it is never created on
// demand. Listeners are identified by (target, method), so a listener registered twice runs twice
// and StopListening with a freshly named (target, method) removes one of those registrations.
//
//   EventManager::StartListening(EventKey::OnSetLevelTimeOut, this, &Unit::DieByLevelTimeout);
//   EventManager::StopListening(EventKey::OnSetLevelTimeOut, this, &Unit::DieByLevelTimeout);
//   EventManager::TriggerEvent(ToString(GameEvents::DOUBLEDICE));
//
// Callbacks that are not member functions pass their own key: engine::ListenerKey::Custom(owner, n).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"

class EventManager : public engine::Component {
public:
    using Event = engine::Multicast<>;
    using Listener = std::function<void()>;

    // Name -> listeners; made by Init.
    std::optional<std::map<std::string, Event, std::less<>>> eventDictionary;
    // One-shot events run by the next per-frame step.
    std::deque<Event> eventStack;

    // The cached bus; an empty slot searches the scene (and Inits what it finds). Never creates one.
    static EventManager* instance();
    void Init();

    template <class T, class M>
    requires std::is_base_of_v<M, T>
    static void StartListening(std::string_view eventName, T* target, void (M::*method)()) {
        M* self = target;
        StartListening(eventName, engine::ListenerKey::Of(self, method),
                       [self, method] { (self->*method)(); });
    }
    static void StartListening(std::string_view eventName, engine::ListenerKey key, Listener listener);

    // A no-op until a bus has been cached (and after it is destroyed): safe in teardown.
    template <class T, class M>
    requires std::is_base_of_v<M, T>
    static void StopListening(std::string_view eventName, T* target, void (M::*method)()) {
        M* self = target;
        StopListening(eventName, engine::ListenerKey::Of(self, method));
    }
    static void StopListening(std::string_view eventName, const engine::ListenerKey& key);

    // Listeners in registration order; nothing when there is no bus or no such name.
    static void TriggerEvent(std::string_view eventName);

    // Queued for the next per-frame step of the bus.
    static void AddEventNextFrame(Listener listener);
    template <class T, class M>
    requires std::is_base_of_v<M, T>
    static void AddEventNextFrame(T* target, void (M::*method)()) {
        M* self = target;
        AddEventNextFrame([self, method] { (self->*method)(); });
    }

    // Drains eventStack; events queued while draining run in this same step.
    void OnUpdate() override;

private:
    static inline engine::Ref<EventManager> eventManager;
};
