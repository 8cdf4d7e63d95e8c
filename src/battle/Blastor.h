#pragma once
// A hero without a class value or ability; its body model forwards events through BlastorHelper.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class Blastor : public P_Unit {};
class BlastorBehaviour : public P_Behaviour {};
