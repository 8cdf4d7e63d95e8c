/*
 * Flies a point along a thrown arc, frame by frame. Speeds turns the distance, angle and gravity
 * into launch speeds, FlightTime derives the duration from them, and FlyArc steps the point and
 * reports each position through a callback. MoveParabol uses this to move its own object, starting
 * the next flight after a rest.
 */
#include "rewards/MoveParabol.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

struct ArcSpeeds {
    float vx = 0;
    float vy = 0;
};

ArcSpeeds Speeds(const ArcFlight& f) {
    const float d = glm::length(f.finish - f.start);
    const float theta = f.firingAngle * kDegToRad;
    // The range formula d = v² sin(2θ) / g solved for v. With d = 10, 30 degrees and gravity 1, v
    // is about 3.40, vx 2.94 and vy 1.70, so the flight takes about 3.40.
    const float v = std::sqrt(d / (std::sin(2.0f * theta) / f.gravity));
    return {v * std::cos(theta), v * std::sin(theta)};
}
} // namespace

float ArcFlight::FlightTime() const {
    const float d = glm::length(finish - start);
    const ArcSpeeds s = Speeds(*this);
    return s.vx > 0 ? d / s.vx : 0.0f;
}

engine::Routine FlyArc(ArcFlight flight, std::function<void(engine::Vec3)> place,
                       std::function<void()> done) {
    co_await engine::Wait(ArcFlight::kLeadIn);
    engine::Vec3 at = flight.start;
    if (place) place(at);
    const ArcSpeeds s = Speeds(flight);
    const float total = flight.FlightTime();
    const engine::Vec3 delta = flight.finish - flight.start;
    // Normalizing a zero-length delta would give NaN, so a flight of no length keeps a zero
    // direction and skips the loop.
    const engine::Vec3 forward = total > 0 ? glm::normalize(delta) : engine::Vec3(0.0f);
    float t = 0;
    while (t < total) {
        co_await engine::NextFrame();
        const float dt = engine::Time::DeltaTime();
        // Both parts are scaled by speed, as t is, so a faster flight follows the same arc in less
        // game time.
        at += forward * (s.vx * dt * flight.speed) +
              flight.arcAxis * (flight.speed * dt * (s.vy - flight.gravity * t));
        if (place) place(at);
        t += dt * flight.speed;
    }
    if (done) done();
}

void MoveParabol::OnCreate() {
    Fly();
}

void MoveParabol::Fly() {
    if (!startPos || !finishPos) return;
    ArcFlight f;
    f.start = startPos->transform().Position();
    f.finish = finishPos->transform().Position();
    f.firingAngle = firingAngle;
    f.gravity = gravity;
    f.speed = speed;
    // It looks from start to finish; the arc rises along its own up.
    transform().SetPosition(f.start);
    if (glm::length(f.finish - f.start) > 0) transform().LookAt(f.finish);
    // Read after LookAt, because only then is the object's up square to the flight line.
    f.arcAxis = transform().Up();
    engine::Transform* self = &transform();
    StartRoutine(FlyArc(
        f, [self](engine::Vec3 p) { self->SetPosition(p); },
        [this] {
            ++flights;
            // Fly reads both end points afresh, so the next flight follows them if they have
            // moved.
            Schedule(kRest, [this] { Fly(); });
        }));
}
