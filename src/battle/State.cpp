/*
 * Maps a State to its name by using the enum's integer value as an index into a fixed table.
 */
#include "battle/State.h"

const char* ToString(State s) {
    // The order must match the values in State.h: State::Attack is 2 and reads the third entry. A
    // member inserted in the middle of the enum needs its name at the same place here, or each
    // later state gets a wrong name.
    static constexpr const char* names[] = {"Idle",
                                            "Run",
                                            "Attack",
                                            "Attack2",
                                            "JumpToStage",
                                            "Shoot",
                                            "Slash",
                                            "Smash",
                                            "Flee",
                                            "JumpToCorner",
                                            "ThrowWeapon",
                                            "ReadyToJumpCorner",
                                            "JumpFromCorner",
                                            "InActive",
                                            "Win",
                                            "Death",
                                            "KnockBack",
                                            "RunToStage",
                                            "RunToHandWeapon",
                                            "RunAttackByWeapon",
                                            "FlyAway",
                                            "FlyKick",
                                            "KnockBackByBomb",
                                            "RunToCorner",
                                            "Taunt",
                                            "CallMoneyRain"};
    int i = static_cast<int>(s);
    // The bound follows the table's own size, now 26, so 25 is the last value with a name, and -1
    // or 26 gives an empty string. The result is never null and points to static text that the
    // caller must not free.
    return i >= 0 && i < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[i] : "";
}
