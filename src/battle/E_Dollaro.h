#pragma once
// The Dollaro enemy; it throws money from its behaviour.
#include "battle/E_Unit.h"

class E_Dollaro : public E_Unit {};
