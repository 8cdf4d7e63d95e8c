#pragma once
// The Ninja enemy; it throws kunai from its behaviour.
#include "battle/E_Unit.h"

class E_Ninja : public E_Unit {};
