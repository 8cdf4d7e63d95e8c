/*
 * Reads the loot boxes' state from the Treasure component of the current scene and turns it into
 * one JSON object. The script runner gets that object in two ways: a "boxes." query picks one
 * field of it, and the dump section joins it with the wheel and special reward objects. Nothing is
 * cached, so a read shows the scene as it is at that moment.
 */
#include "app/RewardQueries.h"

#include <string>

#include "app/ScriptRunner.h"
#include "app/SpecialRewardQueries.h"
#include "app/WheelQueries.h"
#include "engine/core/Engine.h"
#include "rewards/Treasure.h"

namespace {

Treasure* Boxes() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<Treasure>();
}

// What the last ten-box opening granted: "id:level:number" per line, in order.
std::string Summary(const Treasure& t) {
    std::string out;
    for (const OpenWeapon& line : t.listOpen.list) {
        if (!out.empty()) out += ",";
        out += std::to_string(line.id) + ":" + std::to_string(line.level) + ":" + std::to_string(line.number);
    }
    return out;
}

nlohmann::json RewardsJson() {
    nlohmann::json rewards = nlohmann::json::object();
    rewards["boxes"] = BoxesJson();
    rewards["wheel"] = WheelJson();
    rewards["special"] = SpecialRewardJson();
    return rewards;
}

} // namespace

nlohmann::json BoxesJson() {
    const Treasure* t = Boxes();
    if (!t) return nullptr;
    return {
        {"normal", t->NumberNormalBox()},
        {"epic", t->NumberEpicBox()},
        {"price", t->coinNormalBox},
        {"free", t->FreeBoxAvailable() ? 1 : 0},
        {"freeTime", t->normalLBoxTime ? t->normalLBoxTime->cdTime : 0.0},
        {"last", t->HasOpened() ? BoxTypeName(t->LastOpened()) : ""},
        {"x10", Summary(*t)},
        {"x10Gold", t->listOpen.gold},
    };
}

void AddRewardQueries(ScriptRunner& runner) {
    runner.AddQuery("boxes.", [](const std::string& what) -> std::optional<nlohmann::json> {
        nlohmann::json all = BoxesJson();
        // Without a Treasure, BoxesJson gives null rather than an object, so the query counts as
        // unknown instead of printing null.
        if (!all.is_object() || !all.contains(what)) return std::nullopt;
        return all[what];
    });
    runner.AddDumpSection("rewards", RewardsJson);
}
