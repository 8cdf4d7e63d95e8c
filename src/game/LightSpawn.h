#pragma once
// The light projectile: flies in on a curve from where it is launched and drops a hero on the stage
// where it lands, then goes back to its pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LightSpawn : public engine::Component {
public:
    static constexpr float kCloseSqr = 0.2f;
    static constexpr double kLingerAfterLanding = 0.7;
    // A flight that has not landed by then lands anyway: the turn rate grows without bound, but a
    // light aimed past the stage edge by a bad random pick must not keep its hero away for ever.
    static constexpr double kMaxFlight = 6.0;

    // Euler angles in degrees; one is picked at launch.
    std::vector<engine::Vec3> rotation;
    engine::Vec3 v3_Init{0.0f};
    engine::Vec3 v3_Target{0.0f};
    float speed = 1.0f;

    // The flight always starts in a random direction and plays no sound, whatever randomDirect and
    // sound say. A class below 0 lands nothing.
    void SetTargetLight(const engine::Vec3& initPos, const engine::Vec3& target, int isSpawnCharacter,
                        float speed, float delay, bool randomDirect, bool sound);
    bool Flying() const { return flying_; }
    int Carried() const { return character_; }

private:
    engine::Routine Fly(float delay);
    void Land();

    int character_ = -1;
    bool flying_ = false;
    engine::RoutineHandle flight_;
};
