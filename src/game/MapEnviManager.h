#pragma once
// Shows the environment of the current level: one of the six packaged environment templates
// ("Map/Map0" ... "Map/Map5"). The one already shown stays; another replaces it.
#include <string>

#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// On the root of each environment template: which environment it is, and the look it gives the
// arena while it is shown (the arena's floor and stage colours, the camera's sky).
class MapEnvi : public engine::Component {
public:
    int m_MapEnvi = 0; // a MAPENVI value
    engine::Vec4 groundColor{0.45f, 0.62f, 0.38f, 1.0f};
    engine::Vec4 stageColor{0.78f, 0.70f, 0.55f, 1.0f};
    engine::Vec4 skyColor{0.45f, 0.62f, 0.80f, 1.0f};

    void OnEnable() override;
};

class MapEnviManager : public Singleton<MapEnviManager> {
public:
    static constexpr const char* kPathPrefix = "Map/Map";

    // The environment object currently shown, or empty.
    engine::Ref<engine::SceneObject> curMap;

    static std::string TemplatePath(int map) { return kPathPrefix + std::to_string(map); }

    void LoadMap(int map);
    // The MAPENVI of the environment shown, or -1.
    int Shown() const;
};
