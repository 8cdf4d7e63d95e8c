#pragma once
// The world map's queries for brawlmore-sim scripts and its section of the state dump.
#include <nlohmann/json.hpp>

class ScriptRunner;

// `map.area`, `map.bars`, `map.open`, `map.newmap`, `map.flying`, `map.state.K`.
void AddMapQueries(ScriptRunner& runner);
// The map's areas, bars and marker; null without a game scene.
nlohmann::json WorldMapJson();
