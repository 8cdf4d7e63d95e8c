#pragma once
// Two scene objects switched together (tutorial highlights). A destroyed object reads as empty and is
// skipped.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct ObjectPair {
    engine::Ref<engine::SceneObject> go1;
    engine::Ref<engine::SceneObject> go2;

    void SetActive(bool active) const {
        if (go1) go1->SetActive(active);
        if (go2) go2->SetActive(active);
    }
};
