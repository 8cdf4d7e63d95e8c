#pragma once
// The Holigan hero; its knockout lives in its behaviour.
#include "battle/P_Unit.h"

class Holigan : public P_Unit {};
