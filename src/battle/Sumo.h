#pragma once
// The Sumo hero; its taunt lives in its behaviour.
#include "battle/P_Unit.h"

class Sumo : public P_Unit {};
