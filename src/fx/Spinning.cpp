/*
 * Scales the turn by frame time, so speed ignores frame rate.
 */
#include "fx/Spinning.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

void Spinning::OnUpdate() {
    transform().Rotate({0.0f, kDegreesPerSecond * engine::Time::DeltaTime(), 0.0f}, engine::Space::World);
}
