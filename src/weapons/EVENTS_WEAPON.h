#pragma once
// The bus event every cast in the air answers; raised by the referee at a wave's end and a loss.
#include "core/EventEnums.h"
