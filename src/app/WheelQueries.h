#pragma once
// The spin wheels' queries for brawlmore-sim scripts and their section of the state dump.
#include <nlohmann/json.hpp>

class ScriptRunner;

// `wheel.slots`, `wheel.winSlots`, `wheel.prize`, `wheel.claim`, `wheel.spinning`.
void AddWheelQueries(ScriptRunner& runner);
// Both wheels (slots, angle, spinning, claim panel) and the last prize paid.
nlohmann::json WheelJson();
