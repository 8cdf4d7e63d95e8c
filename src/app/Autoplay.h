#pragma once
// brawlmore-sim autoplay: a bot that plays the game through a player's inputs (taps, drags, casts on
// named controls), level after level and seed after seed, and reports how the levels play.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScriptRunner;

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

class Bot;

// The bot at the controls of a game a test has started, every input it gives recorded: the same
// checks, taps and popup handling as in a balance run.
class Player {
public:
    Player(ScriptRunner& runner, const std::string& strategy, int lastLevel);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The bot's tap: given only to a control it sees shown and interactable; true when it landed.
    bool Tap(const std::string& name);
    // What the bot does between battles: closes popups, claims and adverts until the main screen is
    // back.
    void TapThrough();
    // Plays on from the current level through lastLevel; the game's record as the report reads it.
    nlohmann::json Play();
    // Every input line the bot gave ("tap NAME", "drag A B", "cast BUTTON X Z"), in order.
    const std::vector<std::string>& Inputs() const { return inputs_; }

private:
    std::vector<std::string> inputs_;
    std::unique_ptr<Bot> bot_;
};

} // namespace autoplay

// Adds `autoplay`; its callback runs the games and ends the program with their result.
void AddAutoplayCommand(CLI::App& app);
