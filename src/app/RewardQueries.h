#pragma once
// The loot boxes' queries for brawlmore-sim scripts and the "rewards" section of the state dump.
#include <nlohmann/json.hpp>

class ScriptRunner;

// `boxes.normal`, `boxes.epic` (stock), `boxes.price` (the next normal box's gold price), `boxes.free`
// (1 while the free box is available), `boxes.freeTime` (seconds left on its cooldown), `boxes.last`
// (the kind of the last opening, as reported; "" before any).
void AddRewardQueries(ScriptRunner& runner);
// The loot boxes' state; null without a game scene.
nlohmann::json BoxesJson();
