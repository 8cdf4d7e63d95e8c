#pragma once
// The one place refusals and small confirmations go ("WEAPON WAS MAX LEVEL", "NOT COMPATIBLE").
// Until the notice panel exists it only keeps the newest text, which scripts read as `notice`.
#include <string>

class MessNotice {
public:
    static void ShowNotice(const std::string& text);
    // The newest notice, "" when none has been shown since the last Reset.
    static const std::string& LastNotice();
    // A new game (scene load) starts without a notice.
    static void Reset();
};
