#pragma once
// A hero without a class value or ability; its body model forwards events through SamuraiHelper.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class Samurai : public P_Unit {};
class SamuraiBehaviour : public P_Behaviour {};
