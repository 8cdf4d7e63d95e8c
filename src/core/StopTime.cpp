/*
 * Enabling writes a time scale of 0; disabling leaves it there.
 */
#include "core/StopTime.h"

#include "engine/time/Time.h"

void StopTime::OnEnable() {
    engine::Time::SetTimeScale(0.0f);
}
