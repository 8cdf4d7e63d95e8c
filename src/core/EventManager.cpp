/*
 * Routes named events to listeners through one bus component found in the scene. Registering and
 * raising go through instance(), which caches the bus and prepares its dictionary; removal uses
 * only the cached slot. A second path holds one-shot callbacks in a queue that OnUpdate empties.
 */
#include "core/EventManager.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

EventManager* EventManager::instance() {
    if (EventManager* live = eventManager.Get()) return live;
    if (!engine::Engine::HasCurrent()) return nullptr;
    if (EventManager* found = engine::Engine::Current().GetScene().Find<EventManager>()) {
        eventManager = found;
        found->Init();
    }
    return eventManager.Get();
}

void EventManager::Init() {
    // A repeated call keeps the existing dictionary, and with it the registered listeners.
    if (!eventDictionary) eventDictionary.emplace();
}

void EventManager::StartListening(std::string_view eventName, engine::ListenerKey key, Listener listener) {
    EventManager* bus = instance();
    if (!bus) {
        engine::Log::Warning("EventManager: no bus in the scene; listener of \"" + std::string(eventName) +
                             "\" not registered");
        return;
    }
    bus->Init();
    auto& dict = *bus->eventDictionary;
    auto it = dict.find(eventName);
    // The lookup works on the view directly; a std::string key is built only for a new name.
    if (it == dict.end()) it = dict.emplace(std::string(eventName), Event{}).first;
    it->second.Add(key, std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const engine::ListenerKey& key) {
    // Reads the slot rather than instance(), so removing a listener never starts a scene search.
    EventManager* bus = eventManager.Get();
    if (!bus || !bus->eventDictionary) return;
    auto& dict = *bus->eventDictionary;
    if (auto it = dict.find(eventName); it != dict.end()) it->second.Remove(key);
}

void EventManager::TriggerEvent(std::string_view eventName) {
    EventManager* bus = instance();
    if (!bus || !bus->eventDictionary) return;
    auto& dict = *bus->eventDictionary;
    auto it = dict.find(eventName);
    if (it == dict.end()) return;
    // Raise runs over its own snapshot, so listeners may (un)register while it runs.
    it->second.Raise();
}

void EventManager::AddEventNextFrame(Listener listener) {
    EventManager* bus = instance();
    if (!bus) {
        engine::Log::Warning("EventManager: no bus in the scene; queued event dropped");
        return;
    }
    Event oneShot;
    // Each queued Event holds a single listener, so the fixed key number 0 cannot clash with
    // another.
    oneShot.Add(engine::ListenerKey::Custom(bus, 0), std::move(listener));
    bus->eventStack.push_back(std::move(oneShot));
}

void EventManager::OnUpdate() {
    // Re-check the queue each time round: what a queued event queues runs in this same step.
    while (!eventStack.empty()) {
        // Taken off the queue before it runs, so the loop condition counts only waiting events. A
        // callback must not queue itself again unconditionally, or this loop would never end.
        Event next = std::move(eventStack.front());
        eventStack.pop_front();
        next.Raise();
    }
}
