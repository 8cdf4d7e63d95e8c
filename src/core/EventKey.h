/*
 * Gives raisers and listeners one shared spelling per event, so a mistyped name fails to compile
 * instead of silently reaching no listener.
 */
#pragma once
// Names of the bus events; each value equals its field name.
class EventKey {
public:
    static constexpr const char* OnEnableClaimNBoxUI = "OnEnableClaimNBoxUI";
    static constexpr const char* OnDisableClaimNBoxUI = "OnDisableClaimNBoxUI";
    static constexpr const char* OnSetNBoxTimeTxt = "OnSetNBoxTimeTxt";
    // CoolDown's constructors take the time-out name before the running name, the reverse of the
    // order here. All are strings, so swapped arguments would still compile.
    static constexpr const char* OnSetInterTimeRunning = "OnSetInterTimeRunning";
    static constexpr const char* OnSetInterTimeOut = "OnSetInterTimeOut";
    static constexpr const char* OnSetInterCdTimeText = "OnSetInterCdTimeText";
    static constexpr const char* OnSetX2ManaSpdTimeRunning = "OnSetX2ManaSpdTimeRunning";
    static constexpr const char* OnSetX2ManaSpdTimeOut = "OnSetX2ManaSpdTimeOut";
    static constexpr const char* OnSetX2ManaSpdTimeText = "OnSetX2ManaSpdTimeText";
    static constexpr const char* OnSpawnAfterLose = "OnSpawnAfterLose";
    static constexpr const char* OnSetFreeGemTimeRunning = "OnSetFreeGemTimeRunning";
    static constexpr const char* OnSetFreeGemTimeOut = "OnSetFreeGemTimeOut";
    static constexpr const char* OnSetFreeGemTimeText = "OnSetFreeGemTimeText";
    // The level pair has no running name; the three-argument CoolDownGeneral constructor fits it
    // and passes an empty one.
    static constexpr const char* OnSetLevelTimeOut = "OnSetLevelTimeOut";
    static constexpr const char* OnSetLevelTimeText = "OnSetLevelTimeText";
};
