#pragma once
// The page dots of a paged panel: one dot shown at a time.
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class UIIndexDot : public Singleton<UIIndexDot> {
public:
    std::vector<engine::Ref<engine::SceneObject>> img_dot;
    int currentIndex = 0;

    void SetIndex(int i);
    void NextIndex();
    void PrevIndex();
};
