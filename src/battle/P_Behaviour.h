#pragma once
// The hero units' behaviour: the saved prestige level and level of the class, the ability slot
// of the classes, and heroes still in the air when a wave ends.
#include "battle/UnitBehavior.h"

class P_Behaviour : public UnitBehavior {
public:
    int m_PresLevel = 0;
    int m_Level = 0;

    void ResetScale() override;
    virtual void ActivateAbility() {}
    // The class's ability value in use (0 for classes without one or below the required prestige).
    virtual float AbilityValue() const { return 0; }
    // A hero not yet on stage (carried by a cast that has not landed) is gone.
    void SetUnitDieWhenOnAir();

    void OnEnable() override;

protected:
    void StartListenToEvent() override;
    void StopListenToEvent() override;
};
