#pragma once
// A hero without a class value or ability.
#include "battle/P_Unit.h"

class Samurai : public P_Unit {};
