#pragma once
// The glow shown while double mana speed runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class BoostManaEffect : public engine::Component {
public:
    engine::Ref<engine::SceneObject> go_Effect;

    void OnEnable() override;
    void OnDisable() override;
    void ShowEffect();
    void HideEffect();
};
