/*
 * Keeps an enemy subscribed to the Sumo taunt between start and stop, each taunt overwriting
 * randomUnit with the index it carries.
 */
#include "battle/E_Behaviour.h"

#include "core/UnitEvent.h"

void E_Behaviour::StartListenToEvent() {
    UnitBehavior::StartListenToEvent();
    if (UnitEvent* ev = UnitEvent::Instance()) ev->OnSumoAttractEnemy.Add(this, &E_Behaviour::AttractBySumo);
}

void E_Behaviour::StopListenToEvent() {
    UnitBehavior::StopListenToEvent();
    if (UnitEvent* ev = UnitEvent::CachedInstance())
        ev->OnSumoAttractEnemy.Remove(this, &E_Behaviour::AttractBySumo);
}
