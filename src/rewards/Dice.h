#pragma once
// One die of the dice bonus, one per hero class: thrown when its class stands in the formation, read
// by the ray straight up from its centre once it has settled.
#include <cstdint>

#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

class Dice : public engine::Component {
public:
    bool unlock = false;
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Vec3 initPos{0.0f};
    uint32_t layerMask = 0;
    int idCharacter = 0;
    // Lands on a preset face in the first levels.
    bool tutor = false;

    // The face value the upward ray meets; 0 when it meets no face marker.
    int ReadValue() const;
    // Listener of "CALCULATETOTALDICEVALUE": the value read joins the throw's values.
    void CalculateValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
