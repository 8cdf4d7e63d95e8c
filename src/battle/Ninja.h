#pragma once
// The Ninja hero; it throws kunai from its behaviour.
#include "battle/P_Unit.h"

class Ninja : public P_Unit {};
