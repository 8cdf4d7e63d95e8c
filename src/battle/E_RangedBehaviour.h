#pragma once
// Enemies that throw from afar: one "Attack" animation only, a stopping distance ten times a melee
// fighter's, and a projectile per hit instead of a blow.
#include "battle/E_Behaviour.h"

class E_RangedBehaviour : public E_Behaviour {
public:
    void OnAttackEnter() override;
    void SetStoppingDistance(float range) override;
    void FireBullet() override;

protected:
    // BULLET_TYPE: KUNAI 0, DOLLARO 1.
    virtual int BulletType() const = 0;
};
