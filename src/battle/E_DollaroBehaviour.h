#pragma once
// The enemy Dollaro: throws money.
#include "battle/E_RangedBehaviour.h"

class E_DollaroBehaviour : public E_RangedBehaviour {
protected:
    int BulletType() const override { return 1; }
};
