#pragma once
// Scene points shared by the weapons (no weapon reads them yet).
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class GOManager : public Singleton<GOManager> {
public:
    std::vector<engine::Ref<engine::SceneObject>> pointList;
    engine::Ref<engine::SceneObject> m_TargetTf;
};
