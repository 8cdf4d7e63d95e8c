#pragma once
// A hero without a class value or ability.
#include "battle/P_Unit.h"

class Blastor : public P_Unit {};
