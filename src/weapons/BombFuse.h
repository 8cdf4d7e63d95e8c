#pragma once
// The spark on a bomb's fuse: steady while the bomb waits, blinking faster and faster while it warns.
#include "engine/core/Component.h"

namespace engine {
class Animator;
class MeshRenderer;
} // namespace engine

class BombFuse : public engine::Component {
public:
    engine::Animator* anim = nullptr;
    engine::MeshRenderer* spark = nullptr;

    void OnCreate() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};
