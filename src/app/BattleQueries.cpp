/*
 * Lets scripts look at the units of a running battle and place heroes in it. AddBattleCommands
 * registers handlers that look up the scene's objects anew on each call, so nothing is held across
 * a scene change. Queries and the dump turn the referee's lists into JSON through UnitJson, which
 * gives both the same fields. The placing commands check their text arguments first, then hand
 * over to PlaceHero or PlaceHeroes, which return an error text, or nullopt on success.
 */
#include "app/BattleQueries.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "battle/P_Behaviour.h"
#include "battle/State.h"
#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitClass.h"
#include "battle/UnitManager.h"
#include "engine/core/Engine.h"
#include "game/DataManager.h"
#include "levels/PoolManager.h"

namespace {

// Null when no engine is current or the scene holds no UnitManager; callers turn that into "no
// answer" or a JSON null.
UnitManager* Referee() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<UnitManager>();
}

nlohmann::json UnitJson(const UnitBehavior& b) {
    engine::Vec3 p = b.Owner().transform().Position();
    nlohmann::json j = {
        {"side", std::string(ToString(b.unitSide))},
        {"x", p.x},
        {"y", p.y},
        {"z", p.z},
        {"state", std::string(ToString(b.unitState))},
        {"onStage", b.onStage},
        {"boss", b.boss},
        {"active", b.Owner().ActiveInHierarchy()},
    };
    // The class and health fields exist only when a Unit is attached, so a query for one of them
    // on a bare behaviour gets no answer instead of a made-up zero.
    if (const Unit* u = b.unit) {
        j["class"] = std::string(ToString(u->unitClass));
        j["health"] = u->health;
        j["maxHealth"] = u->m_MaxHealth;
        j["damage"] = u->damage;
    }
    // Only units whose behaviour is a P_Behaviour carry this field; the cast gives null for the
    // rest.
    if (const auto* hero = dynamic_cast<const P_Behaviour*>(&b)) j["ability"] = hero->AbilityValue();
    return j;
}

nlohmann::json ListJson(const std::vector<UnitBehavior*>& list) {
    nlohmann::json out = nlohmann::json::array();
    // Empty entries stay in the array as null, so a position in the dump is the same index that
    // ListQuery takes.
    for (const UnitBehavior* b : list)
        out.push_back(b ? UnitJson(*b) : nlohmann::json(nullptr));
    return out;
}

// "" -> the count; ".I.FIELD" -> a field of unit I.
std::optional<nlohmann::json> ListQuery(const std::vector<UnitBehavior*>& list, const std::string& rest) {
    if (rest.empty()) return static_cast<int>(list.size());
    if (rest[0] != '.') return std::nullopt;
    // For ".2.health" the second dot is at 2, which leaves index "2" and field "health". For ".2"
    // there is no second dot and the whole unit object is returned.
    size_t dot = rest.find('.', 1);
    std::string index = rest.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
    char* end = nullptr;
    long i = std::strtol(index.c_str(), &end, 10);
    // The sign is tested before the cast to size_t, since a negative index would turn into a huge
    // one. A null entry counts towards the list's size but cannot be queried.
    if (index.empty() || *end != '\0' || i < 0 || static_cast<size_t>(i) >= list.size() || !list[i])
        return std::nullopt;
    nlohmann::json unit = UnitJson(*list[i]);
    if (dot == std::string::npos) return unit;
    std::string field = rest.substr(dot + 1);
    if (!unit.contains(field)) return std::nullopt;
    return unit[field];
}

} // namespace

void AddBattleCommands(ScriptRunner& runner) {
    runner.AddQuery("players", [](const std::string& rest) -> std::optional<nlohmann::json> {
        UnitManager* referee = Referee();
        if (!referee) return std::nullopt;
        return ListQuery(referee->players, rest);
    });
    runner.AddQuery("enemies", [](const std::string& rest) -> std::optional<nlohmann::json> {
        UnitManager* referee = Referee();
        if (!referee) return std::nullopt;
        return ListQuery(referee->enemies, rest);
    });
    runner.AddDumpSection("units", [] {
        UnitManager* referee = Referee();
        if (!referee) return nlohmann::json(nullptr);
        return nlohmann::json{{"players", ListJson(referee->players)},
                              {"enemies", ListJson(referee->enemies)}};
    });
    runner.AddCommand("heroes", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1) return "heroes takes the number of heroes";
        char* end = nullptr;
        long n = std::strtol(a[0].c_str(), &end, 10);
        // The end pointer rejects trailing text such as "3x". The upper bound also keeps the value
        // within int for the cast below; strtol returns an extreme value on overflow, which fails
        // the range test.
        if (a[0].empty() || *end != '\0' || n < 0 || n > 1000) return "not a number of heroes: " + a[0];
        return PlaceHeroes(static_cast<int>(n));
    });
    runner.AddCommand("hero", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1 && a.size() != 3) return "hero takes a class index, then optionally x and z";
        char* end = nullptr;
        long c = std::strtol(a[0].c_str(), &end, 10);
        if (a[0].empty() || *end != '\0' || !IsUnitClass(static_cast<int>(c)))
            return "not a class index: " + a[0];
        if (a.size() == 1) return PlaceHero(static_cast<int>(c), std::nullopt);
        float at[2] = {0, 0};
        // The two words after the class fill x and z; the hero is placed at height 0.
        for (int k = 0; k < 2; ++k) {
            const std::string& w = a[static_cast<size_t>(k) + 1];
            at[k] = std::strtof(w.c_str(), &end);
            if (w.empty() || *end != '\0') return "not a number: " + w;
        }
        return PlaceHero(static_cast<int>(c), engine::Vec3(at[0], 0.0f, at[1]));
    });
}

// The stand is picked by the number of players in the referee's list: with three listed, the hero
// goes to stands[3]. A position given by the caller skips both that lookup and the limit on
// stands.
std::optional<std::string> PlaceHero(int unitClass, std::optional<engine::Vec3> at) {
    if (!engine::Engine::HasCurrent()) return "the game is not running";
    PoolManager* pool = engine::Engine::Current().GetScene().Find<PoolManager>();
    UnitManager* referee = Referee();
    DataManager* data = DataManager::Instance();
    if (!pool || !referee || !data || !data->unitConfigInfor) return "the game scene has no PoolManager";
    const auto& stands = data->unitConfigInfor->unitPos;
    if (!at && referee->players.size() >= stands.size()) return "every stand is taken";
    engine::Vec3 pos = at ? *at : stands[referee->players.size()];
    if (!pool->SpawnUnitWithInfo(unitClass, pos, true))
        return "no hero of class " + std::to_string(unitClass) + " in the pool";
    return std::nullopt;
}

// Takes n as it comes; the range check is in the "heroes" command, so other callers must bring
// their own.
std::optional<std::string> PlaceHeroes(int n) {
    if (!engine::Engine::HasCurrent()) return "the game is not running";
    PoolManager* pool = engine::Engine::Current().GetScene().Find<PoolManager>();
    if (!pool) return "the game scene has no PoolManager";
    pool->SetupStartingUnitByTalent(n);
    return std::nullopt;
}
