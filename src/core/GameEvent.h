#pragma once
// Typed hub of game-wide events. Each list is added to and removed from by (target, method):
//   GameEvent::Instance()->OnSetRateStar.Add(this, &RateStar::SetHowManyRateStar);
#include "core/Singleton.h"
#include "engine/core/Multicast.h"

class GameEvent : public Singleton<GameEvent> {
public:
    engine::Multicast<> OnSetupUnitRandomType;
    engine::Multicast<int> OnSetRateStar;

    void SetupUnitRandomType() { OnSetupUnitRandomType.Raise(); }
    void SetRateStar(int starNo) { OnSetRateStar.Raise(starNo); }
};
