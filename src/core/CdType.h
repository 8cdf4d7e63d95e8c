#pragma once
// Which feature a cooldown belongs to; picks its notification text.
enum class CdType : int { CD_INTERADS = 0, CD_FREEGEM = 1, CD_NBOX = 2, CD_BOOSTMANA = 3 };
