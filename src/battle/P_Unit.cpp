/*
 * Adds to the common unit setup what applies to heroes alone.
 */
#include "battle/P_Unit.h"

#include "core/UnitEvent.h"

void P_Unit::OnEnable() {
    Unit::OnEnable();
    // TakeDamage clears this flag once health is at half or less, so it works once per enable.
    m_BerserkTalent = true;
}

void P_Unit::StartListenToEvent() {
    Unit::StartListenToEvent();
    UnitEvent::Instance()->OnClearUnitDie.Add(this, &Unit::ClearUnitDie);
}

void P_Unit::StopListenToEvent() {
    Unit::StopListenToEvent();
    if (UnitEvent* hub = UnitEvent::CachedInstance()) hub->OnClearUnitDie.Remove(this, &Unit::ClearUnitDie);
}
