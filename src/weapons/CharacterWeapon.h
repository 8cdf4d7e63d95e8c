#pragma once
// A hero carrier: it holds freshly spawned heroes while it is dragged and falls, and sets them down on the
// stage when it lands. Cancelled in the air, it refunds its cost and its heroes die.
#include "weapons/RangeWeapon.h"

class CharacterWeapon : public RangeWeapon {
public:
    void ClassifyWeaponBehaviour() override;
    void RemoveProcess() override;
    void ClearCharacter() override;
};
