/*
 * Lets scripts read the state of the scene's GameManager, one field at a time through `game.`
 * queries or whole in the dump section "game". Both routes call the same builder, so a field added
 * there shows up in both. The object is built afresh on each read, so no value outlives the frame
 * it was taken in.
 */
#include "app/GameQueries.h"

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"

namespace {

nlohmann::json GameManagerJson() {
    GameManager* g = engine::Engine::Current().GetScene().Find<GameManager>();
    // Null marks a scene without a manager; the query's is_object() test turns it into "no value".
    if (!g) return nullptr;
    // The boost timer may be null: boostMana then reads 0.0 and boosted reads false.
    return {
        {"gameStart", g->gameStart},
        {"maxLevel", g->maxLevel},
        {"goldWin", g->goldWin},
        {"m_Mode", g->m_Mode},
        {"m_CurWave", g->m_CurWave},
        {"m_WaveAmount", g->m_WaveAmount},
        {"mana", g->mana},
        {"maxMana", g->maxMana},
        {"manaBase", g->manaBase},
        {"addedMana", g->addedMana},
        {"manaRecoverSpeed", g->manaRecoverSpeed},
        {"m_MaxLvTimeOut", g->m_MaxLvTimeOut},
        {"levelTime", g->GetLevelTimeByDigits()},
        {"levelTimeText", g->GetLevelTimeByString()},
        {"levelTimeWarning", g->LevelTimeWarning()},
        {"boostMana", g->m_BoostMana ? g->m_BoostMana->GetCdTimeByDigits() : 0.0},
        {"boosted", g->m_BoostMana && g->m_BoostMana->IsCooldown()},
        {"gem", g->gem},
        {"isLastWave", g->IsLastWave()},
    };
}

} // namespace

void AddGameQueries(ScriptRunner& runner) {
    runner.AddQuery("game.", [](const std::string& field) -> std::optional<nlohmann::json> {
        nlohmann::json all = GameManagerJson();
        if (!all.is_object() || !all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddDumpSection("game", GameManagerJson);
}
