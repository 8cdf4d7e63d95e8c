#pragma once
// The job an animation-state hook (FuncStateMachine) does when its state is left.
enum class FuncIndex : int {
    Attack = 0,
    Shoot = 1,
    Slash = 2,
    Die = 3,
    PickTarget = 4,
    GetUp = 5,
    SetUpOnstage = 6,
    LastHitKick = 7,
    ExitJumpToCorner = 8,
    ExitReadyToJumpCorner = 9,
    ThrowWeaponEnd = 10,
    FixFlyAway = 11,
    HandleEndAnim = 12,
};
