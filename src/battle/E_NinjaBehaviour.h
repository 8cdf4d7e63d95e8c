#pragma once
// The enemy ninja: throws kunai.
#include "battle/E_RangedBehaviour.h"

class E_NinjaBehaviour : public E_RangedBehaviour {
protected:
    int BulletType() const override { return 0; }
};
