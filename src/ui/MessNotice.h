#pragma once
// The one place refusals and small confirmations go ("WEAPON WAS MAX LEVEL", "NOT ENOUGH GEM!!!"):
// a panel with one text, shown for a short moment. A new notice replaces the one showing and gets its
// own full time. The hide is a timed call in game time, so a notice shown while paused stays up.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class MessNotice : public engine::Component {
public:
    static constexpr double kShowTime = 0.9;

    engine::Ref<engine::SceneObject> g_Mess;
    engine::Ref<engine::Text> txt_Mess;

    void Mess(const std::string& text);
    void CloseMess();
    bool Showing() const;

    // The panel of the scene, found on first use and kept; null when the scene has none.
    static MessNotice* Find();
    // Every caller's way in: shows the text on the scene's panel (when there is one) and keeps it
    // as the newest notice.
    static void ShowNotice(const std::string& text);
    // The newest notice, "" when none has been shown since the last Reset.
    static const std::string& LastNotice();
    // A new game (scene load) starts without a notice.
    static void Reset();

    void OnCreate() override;
};
