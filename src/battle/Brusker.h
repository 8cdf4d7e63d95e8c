#pragma once
// The Brusker hero; its ability lives in its behaviour.
#include "battle/P_Unit.h"

class Brusker : public P_Unit {};
