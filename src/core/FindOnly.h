#pragma once
// The find-only accessor (SoundManager, MessNotice, Tutorial): an empty slot is filled by searching
// the scene for the first T; when there is none the slot stays empty and the next call searches
// again. Nothing is ever created.
//
//   static SoundManager* instance() { return FindOnly<SoundManager>::Get(); }
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

template <class T> class FindOnly {
public:
    static T* Get() {
        if (T* live = instance_.Get()) return live;
        if (!engine::Engine::HasCurrent()) return nullptr;
        instance_ = engine::Engine::Current().GetScene().template Find<T>();
        return instance_.Get();
    }

private:
    static inline engine::Ref<T> instance_;
};
