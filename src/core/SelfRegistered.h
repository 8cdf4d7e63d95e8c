#pragma once
// The self-registering accessor (AnalyticsManager): the component puts itself in the slot when it
// is created and marks its object to survive scene loads; the accessor only reads the slot and
// never searches or creates.
//
//   void AnalyticsManager::OnCreate() { SelfRegistered<AnalyticsManager>::Register(*this); }
//   static AnalyticsManager* m_Instance() { return SelfRegistered<AnalyticsManager>::Get(); }
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

template <class T> class SelfRegistered {
public:
    static void Register(T& self) {
        instance_ = &self;
        self.Owner().DontDestroyOnLoad();
    }
    static T* Get() { return instance_.Get(); }

private:
    static inline engine::Ref<T> instance_;
};
