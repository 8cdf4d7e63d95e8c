#pragma once
// What a unit is doing, as other parts see it (UnitBehavior::unitState). Values are stored and
// compared as integers.
enum class State : int {
    Idle = 0,
    Run = 1,
    Attack = 2,
    Attack2 = 3,
    JumpToStage = 4,
    Shoot = 5,
    Slash = 6,
    Smash = 7,
    Flee = 8,
    JumpToCorner = 9,
    ThrowWeapon = 10,
    ReadyToJumpCorner = 11,
    JumpFromCorner = 12,
    InActive = 13,
    Win = 14,
    Death = 15,
    KnockBack = 16,
    RunToStage = 17,
    RunToHandWeapon = 18,
    RunAttackByWeapon = 19,
    FlyAway = 20,
    FlyKick = 21,
    KnockBackByBomb = 22,
    RunToCorner = 23,
    Taunt = 24,
    CallMoneyRain = 25,
};

// The member's name ("Idle"); empty for a value that names no member.
const char* ToString(State s);
