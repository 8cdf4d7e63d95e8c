#pragma once
// The Dollaro hero; it throws money from its behaviour.
#include "battle/P_Unit.h"

class Dollaro : public P_Unit {};
