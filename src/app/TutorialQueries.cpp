/*
 * Lets scripts read and switch the scene's Tutorial, which is looked up afresh on each use, so no
 * pointer is kept across scenes. Registering also sets the shared static m_Offered to false.
 */
#include "app/TutorialQueries.h"

#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "ui/Tutorial.h"

namespace {
Tutorial* SceneTutorial() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<Tutorial>();
}

int ShowingStep() {
    const Tutorial* t = SceneTutorial();
    // A scene without a Tutorial gives the same -1 as a missing engine, so scripts can compare
    // numbers without handling null.
    return t ? t->ShowingStep() : -1;
}
} // namespace

void AddTutorialQueries(ScriptRunner& runner) {
    Tutorial::m_Offered = false;
    runner.AddQuery("tutorial.", [](const std::string& what) -> std::optional<nlohmann::json> {
        if (what == "step") return ShowingStep();
        return std::nullopt;
    });
    runner.AddCommand("tutorial", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return "tutorial takes on or off";
        Tutorial::m_Offered = a[0] == "on";
        if (Tutorial::m_Offered)
            if (Tutorial* t = SceneTutorial()) t->Begin_Tutor(1, 0);
        return std::nullopt;
    });
}
