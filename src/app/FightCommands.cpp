#include "app/FightCommands.h"

#include "app/ScriptRunner.h"
#include "battle/UnitManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiQuery.h"
#include "game/GameManager.h"
#include "rewards/Dices.h"
#include "ui/UIManager.h"

namespace {

// Longer than the dice, the banner and a popup's close together.
constexpr double kBeginTimeout = 30.0;
// The reload after a refused continue offer, and the lose popup's close.
constexpr double kReturnTimeout = 10.0;

nlohmann::json RefereeJson() {
    UnitManager* referee = engine::Engine::Current().GetScene().Find<UnitManager>();
    if (!referee)
        return {{"playersAlive", 0}, {"enemiesAlive", 0}, {"fightingPlayers", 0}, {"fightingEnemies", 0}};
    return {
        {"playersAlive", referee->CountPlayersAlive()},
        {"enemiesAlive", referee->CountEnemiesAlive()},
        {"fightingPlayers", referee->CountFightingPlayers()},
        {"fightingEnemies", referee->CountFightingEnemies()},
        {"spawnLose", referee->spawnLose},
        {"handWeapons", referee->atvHandWeapon.size()},
        {"bombs", referee->atvBombWeapon.size()},
    };
}

nlohmann::json DiceJson() {
    nlohmann::json values = nlohmann::json::array();
    if (Dices* dices = engine::Engine::Current().GetScene().Find<Dices>())
        for (int v : dices->m_DiceValues)
            values.push_back(v);
    return values;
}

bool Visible(engine::Harness& h, const std::string& name) {
    engine::SceneObject* o = engine::UiFind(h.GetScene(), name);
    return o && engine::UiIsVisible(*o);
}

// A refused continue offer goes through the lose popup back to the main screen, as a player taps it.
std::optional<std::string> RefuseContinueOffer(engine::Harness& h) {
    if (auto err = h.Tap("btn_RefuseContinueLevelWithSuppoter")) return err;
    if (!h.RunUntil([&] { return Visible(h, "btn_CloseLosePopup") && !GameManager::Instance()->gameStart; },
                    kReturnTimeout))
        return "the lose popup did not come after the refused continue offer";
    if (auto err = h.Tap("btn_CloseLosePopup")) return err;
    h.RunUntil([&] { return Visible(h, "Btn_Fight"); }, kReturnTimeout);
    return std::nullopt;
}

std::optional<std::string> Fight(engine::Harness& h) {
    GameManager* gm = GameManager::Instance();
    if (gm->gameStart && !Visible(h, "pop_SpawnAfterLose")) return "the battle is already running";
    if (Visible(h, "pop_SpawnAfterLose"))
        if (auto err = RefuseContinueOffer(h)) return err;
    // A level whose map could not be read has no waves: nothing to fight, and nothing to win.
    if (gm->m_WaveAmount < 1) return "this level could not be loaded, so there is nothing to fight";
    if (auto err = h.Tap("Btn_Fight")) return err;
    if (!h.RunUntil([&] { return GameManager::Instance()->gameStart; }, kBeginTimeout))
        return "the battle did not begin within " + std::to_string(static_cast<int>(kBeginTimeout)) + " s";
    return std::nullopt;
}

} // namespace

void AddFightCommands(ScriptRunner& runner) {
    runner.AddCommand("fight", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "fight takes no arguments";
        return Fight(runner.GetHarness());
    });
    runner.AddQuery("referee.", [](const std::string& field) -> std::optional<nlohmann::json> {
        nlohmann::json all = RefereeJson();
        if (!all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddQuery("dice", [](const std::string& rest) -> std::optional<nlohmann::json> {
        if (!rest.empty()) return std::nullopt;
        return DiceJson();
    });
    runner.AddDumpSection("referee", RefereeJson);
    runner.AddDumpSection("dice", DiceJson);
}
