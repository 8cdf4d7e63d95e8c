#pragma once
// The special reward's queries: special.active (1 while the button is offered), special.value (its
// counter), special.items (the panel's three items as "id:level:amount,...").
#include <nlohmann/json.hpp>

class ScriptRunner;

void AddSpecialRewardQueries(ScriptRunner& runner);
// The offer, its counter and the panel's items; null without a game scene.
nlohmann::json SpecialRewardJson();
