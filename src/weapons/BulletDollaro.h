#pragma once
// The Dollaro's money: a bullet in every respect, with its own template.
#include "weapons/Bullet.h"

class BulletDollaro : public Bullet {};
