#pragma once
// The arc the world map's marker flies on, and a small mover that flies an object on it between two
// points again and again.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"

// One flight: from start to finish, thrown at `firingAngle` degrees under `gravity`, played `speed`
// times as fast. The arc rises along `arcAxis`, which must be square to the line from start to finish.
struct ArcFlight {
    static constexpr double kLeadIn = 0.05;

    engine::Vec3 start{0.0f};
    engine::Vec3 finish{0.0f};
    engine::Vec3 arcAxis{0.0f, 1.0f, 0.0f};
    float firingAngle = 30.0f;
    float gravity = 1.0f;
    float speed = 2.0f;

    // Time of flight on the arc's own clock (game time x speed), 0 for a flight of no length.
    float FlightTime() const;
};

// Waits the lead-in, then every game frame moves the point along the arc and hands it to `place`;
// `done` runs once the flight time has passed. Frame-stepped, so the landing is as near the finish
// as the frames allow.
engine::Routine FlyArc(ArcFlight flight, std::function<void(engine::Vec3)> place, std::function<void()> done);

class MoveParabol : public engine::Component {
public:
    static constexpr double kRest = 1.0;

    engine::Ref<engine::SceneObject> startPos;
    engine::Ref<engine::SceneObject> finishPos;
    float firingAngle = 30.0f;
    float gravity = 1.0f;
    float speed = 2.0f;
    int flights = 0;

    void OnCreate() override;

private:
    void Fly();
};
