#pragma once
// The scene-singleton accessor of the managers: `class GameManager : public Singleton<GameManager>`.
//
// Instance() returns the live instance in the slot; otherwise it takes the first T found in the
// scene (active or not, in creation order), and only when there is none it makes a new object named
// after the type ("GameManager") carrying a fresh T. A second T in the scene is never destroyed: it
// keeps running, unreached. The slot is a Ref, so after a scene reload the old instance reads as
// empty and the search runs again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

template <class T> class Singleton : public engine::Component {
public:
    // Empty only when no engine is running.
    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        if (!engine::Engine::HasCurrent()) return nullptr;
        engine::Scene& scene = engine::Engine::Current().GetScene();
        T* found = scene.template Find<T>();
        if (!found) {
            engine::SceneObject* obj = scene.CreateObject(engine::ShortTypeName(typeid(T).name()));
            found = obj->template AddComponent<T>();
        }
        instance_ = found;
        return found;
    }

    // The slot as it is, without searching (tests and teardown paths).
    static T* CachedInstance() { return instance_.Get(); }

private:
    static inline engine::Ref<T> instance_;
};
