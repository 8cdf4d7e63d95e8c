#pragma once
// The one-off pointers of the tutorial that live outside its numbered steps.
enum class TUTORIAL : int { TUT_UNITSKILL = 0 };
