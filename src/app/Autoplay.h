#pragma once
// brawlmore-sim autoplay: a bot that plays the game through a player's inputs (taps, drags, casts on
// named controls), level after level and seed after seed, and reports how the levels play.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace autoplay {

struct FieldPoint {
    double x = 0, z = 0;
};

// The enemy whose neighbourhood (radius on the field) holds the most enemies, and the centre of that
// group; ties go to the group nearest the heroes (lowest z). Nothing for no enemies.
std::optional<FieldPoint> DensestGroup(const std::vector<FieldPoint>& enemies, double radius);

struct SlotItem {
    int slot = 0, id = -1, level = 0;
};

// Two slots holding the same item below maxLevel, as (dragged, target): the highest level first, the
// target an equipment slot (below firstGridSlot) when one of the pair is equipped.
std::optional<std::pair<int, int>> MergeChoice(const std::vector<SlotItem>& items, int maxLevel,
                                               int firstGridSlot);

// One report per strategy from the games' records (each {"seed", "levels": [...]}), levels first..last.
nlohmann::json Summarise(const std::string& strategy, int seeds, const std::vector<nlohmann::json>& games,
                         int first, int last);

// The SVG chart of one or more reports: win rate, battle time and the gold curve per level.
std::string Chart(const std::vector<nlohmann::json>& reports);

} // namespace autoplay

// Adds `autoplay`; its callback runs the games and ends the program with their result.
void AddAutoplayCommand(CLI::App& app);
