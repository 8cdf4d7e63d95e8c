/*
 * Plays the game unattended through its own controls and turns the results into a JSON report and
 * an SVG chart. The command starts copies of its own executable as workers, hands them one game at
 * a time over a pipe and reads progress and finished games back over a second one. In a worker, a
 * Bot reads game state through script queries, acts through input lines, and returns one record
 * per level it recorded. Summarise averages those records level by level over the games of a
 * strategy, and Chart draws the averages. Inside a game the order is fixed: clear the popups,
 * shop, fight, clear the popups again, then compare the stored level to see whether the battle was
 * won.
 */
#include "app/Autoplay.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "app/CommitJournal.h"
#include "app/DataFolder.h"
#include "app/ScriptRunner.h"
#include "battle/UnitInformation.h"
#include "engine/assets/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigAssets.h"
#include "levels/ArenaConfig.h"

// posix_spawn takes the environment as an argument; handing this one on gives the workers the
// parent's variables, BM_AUTOPLAY_TRACE among them.
extern char** environ;

namespace autoplay {

// Draws a circle of the radius round each enemy in turn and returns the mean position of the
// fullest one, or nothing for an empty list. With radius 2 and enemies at x 0, 1 and 5 (z 0), the
// circle round the first holds two and gives x 0.5; the one round the last holds only itself and
// loses.
std::optional<FieldPoint> DensestGroup(const std::vector<FieldPoint>& enemies, double radius) {
    std::optional<FieldPoint> best;
    int bestCount = 0;
    double bestZ = 0;
    const double r2 = radius * radius;
    for (const FieldPoint& c : enemies) {
        int count = 0;
        double sx = 0, sz = 0;
        for (const FieldPoint& o : enemies) {
            double dx = o.x - c.x, dz = o.z - c.z;
            if (dx * dx + dz * dz <= r2) {
                ++count;
                sx += o.x;
                sz += o.z;
            }
        }
        // An enemy lies inside its own circle, so count is at least 1 and the division is sound.
        FieldPoint centre{sx / count, sz / count};
        // On equal counts the group with the smaller z wins, and on equal z the one found first
        // stays.
        if (count > bestCount || (count == bestCount && centre.z < bestZ)) {
            best = centre;
            bestCount = count;
            bestZ = centre.z;
        }
    }
    return best;
}

// Returns the slots to drag from and to, or nothing when no two items can merge. The highest level
// below maxLevel wins; at the same level a pair that touches an equipped slot (one below
// firstGridSlot) beats a pair lying wholly in the grid.
std::optional<std::pair<int, int>> MergeChoice(const std::vector<SlotItem>& items, int maxLevel,
                                               int firstGridSlot) {
    std::optional<std::pair<int, int>> best;
    int bestLevel = -1;
    bool bestEquipped = false;
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const SlotItem& a = items[i];
            const SlotItem& b = items[j];
            // A negative id stands for no item, and two items already at maxLevel cannot grow
            // further.
            if (a.id < 0 || a.id != b.id || a.level != b.level || a.level >= maxLevel) continue;
            bool equipped = a.slot < firstGridSlot || b.slot < firstGridSlot;
            // Once a pair is held, one of its own level replaces it only if the new pair is
            // equipped and the held one is not. After a level 2 grid pair, a level 2 equipped pair
            // takes over, and a level 3 grid pair would then still beat both.
            if (a.level < bestLevel || (a.level == bestLevel && (bestEquipped || !equipped))) continue;
            // The equipped one stays put and grows; otherwise the later slot goes onto the earlier.
            if (b.slot < firstGridSlot) best = std::make_pair(a.slot, b.slot);
            else best = std::make_pair(b.slot, a.slot);
            bestLevel = a.level;
            bestEquipped = equipped;
        }
    }
    return best;
}

// Builds one row for each level from first to last, even for a level no game reached: that row has
// games 0 and means of 0, and Panel relies on the 0 to leave it out of the line.
nlohmann::json Summarise(const std::string& strategy, int seeds, const std::vector<nlohmann::json>& games,
                         int first, int last) {
    nlohmann::json levels = nlohmann::json::array();
    int unfinished = 0;
    // A record without the "finished" field counts as a stuck game.
    for (const auto& g : games)
        if (!g.value("finished", false)) ++unfinished;
    for (int level = first; level <= last; ++level) {
        int played = 0, firstTry = 0, won = 0, maxTries = 0;
        double tries = 0, seconds = 0, battles = 0, goldBefore = 0, goldAfter = 0, gemsBefore = 0,
               gemsAfter = 0, upgrades = 0, talents = 0, merged = 0, highest = 0;
        for (const auto& g : games) {
            for (const auto& l : g["levels"]) {
                if (l["level"].get<int>() != level) continue;
                ++played;
                int t = l["tries"].get<int>();
                bool w = l["won"].get<bool>();
                if (w) ++won;
                if (w && t == 1) ++firstTry;
                tries += t;
                maxTries = std::max(maxTries, t);
                seconds += l["battleSeconds"].get<double>();
                // Battle time is averaged over tries, not games: 100 seconds in one try and 200
                // seconds in three tries give 300 / 4 = 75 per battle. The other means divide by
                // the games that played the level.
                battles += t;
                goldBefore += l["goldBefore"].get<double>();
                goldAfter += l["goldAfter"].get<double>();
                gemsBefore += l["gemsBefore"].get<double>();
                gemsAfter += l["gemsAfter"].get<double>();
                upgrades += l["upgrades"].get<double>();
                talents += l["talents"].get<double>();
                merged += l["merges"].get<double>();
                highest += l["highestItemLevel"].get<double>();
            }
        }
        // Rounds to two decimals, so 2 wins in 3 games read 0.67, and gives 0 instead of dividing
        // by zero when nothing was played.
        auto mean = [&](double v, double n) { return n > 0 ? std::round(v / n * 100.0) / 100.0 : 0.0; };
        levels.push_back({{"level", level},
                          {"games", played},
                          {"winRate", mean(won, played)},
                          {"firstTryWinRate", mean(firstTry, played)},
                          {"meanTries", mean(tries, played)},
                          {"maxTries", maxTries},
                          {"meanBattleSeconds", mean(seconds, battles)},
                          {"goldBefore", mean(goldBefore, played)},
                          {"goldAfter", mean(goldAfter, played)},
                          {"gemsBefore", mean(gemsBefore, played)},
                          {"gemsAfter", mean(gemsAfter, played)},
                          {"upgradesBought", mean(upgrades, played)},
                          {"talentsBought", mean(talents, played)},
                          {"itemsMerged", mean(merged, played)},
                          {"highestItemLevel", mean(highest, played)}});
    }
    return {{"strategy", strategy}, {"seeds", seeds}, {"firstLevel", first}, {"lastLevel", last},
            {"gamesStuck", unfinished}, {"levels", levels}};
}

namespace {

// The format must take exactly one double. Text longer than the buffer is cut off by snprintf, not
// written past its end.
std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// One panel of the chart: a line per report over the levels, a target band, labelled axes.
void Panel(std::ostringstream& svg, const std::vector<nlohmann::json>& reports, const std::string& field,
           const std::string& title, const std::string& unit, double top, double y0, double bandLo,
           double bandHi, double scale) {
    const double x0 = 110, w = 800, h = 300;
    // The level axis comes from the first report alone, so the list must not be empty and the
    // reports must cover the same levels.
    int first = reports[0]["firstLevel"], last = reports[0]["lastLevel"];
    double maxV = 0;
    // The scale applies before the comparison, so the maximum is in the units of the axis: a win
    // rate of 0.8 with scale 100 counts as 80.
    for (const auto& r : reports)
        for (const auto& l : r["levels"])
            maxV = std::max(maxV, l[field].get<double>() * scale);
    // The target band stays in view.
    maxV = std::max(maxV, bandHi);
    // A top of zero or less asks for an axis fitted to the data.
    if (top <= 0) {
        // A round top: 1, 2 or 5 times a power of ten, so the four grid steps read as round numbers.
        double v = maxV > 0 ? maxV * 1.05 : 1, p = std::pow(10.0, std::floor(std::log10(v)));
        top = v <= 2 * p ? 2 * p : v <= 4 * p ? 4 * p : v <= 8 * p ? 8 * p : 10 * p;
    }
    // Spreads the levels over the panel's width: for levels 1-60, level 1 sits at 110 and level 60
    // at 910. A single level goes in the middle, which also avoids dividing by zero.
    auto X = [&](int level) { return x0 + (last > first ? w * (level - first) / (last - first) : w / 2); };
    // SVG's y axis grows downwards, so zero is at the panel's bottom edge and larger values
    // subtract from it. A value above top is drawn on the upper edge instead of outside the panel.
    auto Y = [&](double v) { return y0 + h - h * std::min(v, top) / top; };
    svg << "<text x='" << x0 << "' y='" << y0 - 14 << "' class='t'>" << title << "</text>\n";
    // Equal bounds mean no band; the gold panel passes 0 and 0 for this.
    if (bandHi > bandLo)
        svg << "<rect x='" << x0 << "' y='" << Y(bandHi) << "' width='" << w << "' height='"
            << Y(bandLo) - Y(bandHi) << "' fill='#dff3df'/>\n"
            << "<text x='" << x0 + w - 6 << "' y='" << Y(bandHi) + 14
            << "' class='s' text-anchor='end' fill='#3a7a3a'>target band</text>\n";
    for (int i = 0; i <= 4; ++i) {
        double v = top * i / 4;
        svg << "<line x1='" << x0 << "' x2='" << x0 + w << "' y1='" << Y(v) << "' y2='" << Y(v)
            << "' stroke='#ddd'/><text x='" << x0 - 8 << "' y='" << Y(v) + 4
            << "' class='s' text-anchor='end'>" << Fmt("%.0f", v) << "</text>\n";
    }
    // Above 31 levels only each fifth one is labelled, plus the last: 1-60 gives 1, 6, 11 and so
    // on to 56, then 60.
    int step = last - first > 30 ? 5 : 1;
    for (int l = first; l <= last; ++l)
        if ((l - first) % step == 0 || l == last)
            svg << "<text x='" << X(l) << "' y='" << y0 + h + 16 << "' class='s' text-anchor='middle'>" << l
                << "</text>\n";
    svg << "<text x='" << x0 + w / 2 << "' y='" << y0 + h + 34 << "' class='s' text-anchor='middle'>level</text>\n"
        << "<text transform='translate(" << x0 - 70 << "," << y0 + h / 2
        << ") rotate(-90)' class='s' text-anchor='middle'>" << unit << "</text>\n"
        << "<rect x='" << x0 << "' y='" << y0 << "' width='" << w << "' height='" << h
        << "' fill='none' stroke='#888'/>\n";
    // Colours repeat from the fifth report on.
    static const char* colours[] = {"#d2462a", "#2a6fd2", "#6a9a2a", "#9a2a9a"};
    for (size_t k = 0; k < reports.size(); ++k) {
        const char* c = colours[k % 4];
        std::string pts;
        double lastX = x0, lastY = 0;
        for (const auto& l : reports[k]["levels"]) {
            // The zeros of a level nobody played are not measurements; drawing them would drop the
            // line to the floor instead of ending it.
            if (l["games"].get<int>() == 0) continue;
            lastX = X(l["level"].get<int>());
            lastY = Y(l[field].get<double>() * scale);
            pts += Fmt("%.1f", lastX) + "," + Fmt("%.1f", lastY) + " ";
        }
        // The name sits at the line's last point, where a line of a game stuck early ends too.
        svg << "<polyline points='" << pts << "' fill='none' stroke='" << c << "' stroke-width='2.5'/>\n"
            << "<text x='" << lastX + 6 << "' y='" << lastY - 6 + 12 * static_cast<double>(k) << "' class='s' fill='" << c
            << "' font-weight='bold'>" << reports[k]["strategy"].get<std::string>() << "</text>\n";
    }
}

} // namespace

// Lays out a page of fixed size with three panels, their top edges at 100, 500 and 900. A panel is
// 300 high and its lowest label sits 34 below that, so the last one ends at 1234 of the page's
// 1280. Needs at least one report, because the seed count is read from the first.
std::string Chart(const std::vector<nlohmann::json>& reports) {
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1280' font-family='sans-serif'>\n"
        << "<style>.t{font-size:18px;font-weight:bold}.s{font-size:12px}</style>\n"
        << "<rect width='1000' height='1280' fill='white'/>\n";
    std::string who;
    for (const auto& r : reports)
        who += (who.empty() ? "" : " vs ") + r["strategy"].get<std::string>();
    svg << "<text x='500' y='30' class='t' text-anchor='middle'>Brawlmore balance: " << who << ", "
        << reports[0]["seeds"].get<int>() << " seeds</text>\n";
    std::string reach;
    for (const auto& r : reports) {
        const auto& ls = r["levels"];
        // The last row's game count says how many games got as far as that level, won or not,
        // since a level that stops a game is recorded too.
        int lastGames = ls.empty() ? 0 : ls.back()["games"].get<int>();
        reach += (reach.empty() ? "" : "; ") + r["strategy"].get<std::string>() + " reached level " +
                 std::to_string(r["lastLevel"].get<int>()) + " in " + std::to_string(lastGames) + " of " +
                 std::to_string(r["seeds"].get<int>()) + " games";
    }
    // The 10 in this text repeats the default of GameOptions::maxTries; changing one means
    // changing the other.
    svg << "<text x='500' y='50' class='s' text-anchor='middle'>" << reach
        << " (a game that loses a level 10 times stops there)</text>\n";
    // Rates are stored as 0 to 1, so the scale of 100 turns them into percent on a fixed axis up
    // to 100, with the band from 40 to 90.
    Panel(svg, reports, "firstTryWinRate", "First-try win rate", "% of seeds", 100, 100, 40, 90, 100);
    // The top of 0 lets the axis fit the data; the band runs from 30 to 120 seconds.
    Panel(svg, reports, "meanBattleSeconds", "Battle time (mean over all tries)", "seconds", 0, 500, 30, 120, 1);
    Panel(svg, reports, "goldAfter", "Gold held after the level (mean)", "gold", 0, 900, 0, 0, 1);
    svg << "</svg>\n";
    return svg.str();
}

using nlohmann::json;

// What one game is to be: who plays, which levels, which seed and where the save goes. The Bot
// keeps its own copy, so later changes to the original do not reach it.
struct GameOptions {
    std::string strategy = "bot";
    // Recording starts at first, but the levels before it are still played.
    int first = 1, last = 60;
    uint64_t seed = 1;
    bool videos = true;
    int maxTries = 10;
    std::string dataDir;
    // Called with 0 tries when a level begins, then with the number of the try about to be made.
    std::function<void(int level, int tries)> onProgress;
    // Receives an input line before it is carried out, so lines the game then refuses are passed
    // on as well.
    std::function<void(const std::string& input)> onInput;
    bool keepSave = false; // play on from the save in dataDir (the crash test's restarts)
};

// The bot at the controls of one game. It reads queries to decide and acts only with taps, drags and
// casts, as a finger would.
class Bot {
    // Player drives the private Tap and TapThrough directly.
    friend class Player;

public:
    // Only references to the runner and its harness are kept, so the runner must outlive the bot.
    Bot(ScriptRunner& r, const GameOptions& o) : r_(r), h_(r.GetHarness()), o_(o) {}

    // Plays level after level, starting from whatever level the store holds, until one past last
    // comes up, the game's top level is beaten or a level uses up its tries. The record it returns
    // has finished set to false only in that last case.
    json Play() {
        json levels = json::array();
        bool finished = true;
        TapThrough();
        while (true) {
            int level = Int("store.level");
            if (level > o_.last) break;
            Progress(level, 0);
            json rec = {{"level", level}};
            rec["goldBefore"] = Int("store.gold");
            rec["gemsBefore"] = Int("store.gem");
            // The shopping methods add to these counters, so they restart with the level and cover
            // all its tries.
            upgrades_ = talents_ = merges_ = 0;
            int tries = 0;
            double seconds = 0;
            bool won = false;
            while (tries < o_.maxTries) {
                // Shopping comes before each try, not just before each level, so what is held
                // after a lost battle is spent before the next one. The gold and gems "before"
                // were read ahead of the first visit.
                if (Smart()) Shop();
                ++tries;
                Progress(level, tries);
                double s = 0;
                Battle(s);
                seconds += s;
                TapThrough();
                int now = Int("store.level");
                // A win shows as the stored level moving on, say from 5 to 6. On the game's top
                // level the number may stay where it is, and there the result seen by Battle
                // decides.
                if (now > level || (now == level && level == Int("game.maxLevel") && lastWon_)) {
                    won = true;
                    break;
                }
            }
            rec["tries"] = tries;
            rec["won"] = won;
            rec["battleSeconds"] = seconds;
            rec["goldAfter"] = Int("store.gold");
            rec["gemsAfter"] = Int("store.gem");
            rec["upgrades"] = upgrades_;
            rec["talents"] = talents_;
            rec["merges"] = merges_;
            rec["highestItemLevel"] = HighestItemLevel();
            // The record is kept before the check for a lost level, so the level that stops a game
            // appears in it with won set to false.
            if (level >= o_.first) levels.push_back(rec);
            if (!won) {
                finished = false;
                break;
            }
            // The stored level need not rise past the top one, so without this stop the loop could
            // play that level again and again.
            if (level >= Int("game.maxLevel")) break;
        }
        return {{"seed", o_.seed}, {"strategy", o_.strategy}, {"finished", finished}, {"levels", levels}};
    }

private:
    // Any strategy name other than "bot" plays the idle way: it still fights and closes popups,
    // but does not shop or cast.
    bool Smart() const { return o_.strategy == "bot"; }

    // A query that gives no value becomes a null json. The typed readers below turn null, or a
    // value of the wrong type, into 0, an empty string or false, so callers must pick tests for
    // which those mean "do nothing".
    json Q(const std::string& q) {
        auto v = r_.Evaluate(q);
        return v ? *v : json();
    }
    int Int(const std::string& q) {
        json v = Q(q);
        return v.is_number() ? v.get<int>() : 0;
    }
    double Num(const std::string& q) {
        json v = Q(q);
        return v.is_number() ? v.get<double>() : 0.0;
    }
    std::string Text(const std::string& q) {
        json v = Q(q);
        return v.is_string() ? v.get<std::string>() : "";
    }
    // Takes booleans as well as numbers, where anything but zero is true.
    bool Flag(const std::string& q) {
        json v = Q(q);
        return (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() != 0);
    }
    // What the `ui.NAME.visible` and `.interactable` queries read, from an index of the scene's names
    // made again whenever objects come or go: a query scans every object, and the bot asks dozens of
    // names a frame.
    bool Shown(const std::string& name) {
        const engine::SceneObject* o = Ui(name);
        return o && engine::UiIsVisible(*o);
    }
    // A control that is visible but disabled does not count as ready, which is why Tap asks here
    // and not Shown.
    bool Ready(const std::string& name) {
        const engine::SceneObject* o = Ui(name);
        return o && engine::UiIsVisible(*o) && engine::UiIsInteractable(*o);
    }
    // The element a `ui.` query reads: the first active one of that name (or path "A/B"), else the
    // first hidden one.
    const engine::SceneObject* Ui(const std::string& path) {
        const engine::Scene& scene = h_.GetScene();
        // Objects are only appended and collected, so the count and the newest object's id tell
        // whether the set changed (a collected object shrinks it, a new one is the newest).
        const auto& objects = scene.Objects();
        const uint64_t newest = objects.empty() ? 0 : objects.back()->InstanceId();
        // The raw pointers in names_ hold only while the set of objects stays the same, so this
        // comparison has to come before any of them is used.
        if (indexSize_ != objects.size() || indexNewest_ != newest) {
            names_.clear();
            for (const auto& o : objects)
                names_[o->Name()].push_back(o.get());
            indexSize_ = objects.size();
            indexNewest_ = newest;
        }
        // The index is keyed by the last part of a path: "card_3/btn_Upgrade" looks up
        // "btn_Upgrade", and UiMatchesPath below picks the one under the right parent. Without a
        // slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is used.
        auto it = names_.find(path.substr(path.rfind('/') + 1));
        if (it == names_.end()) return nullptr;
        const engine::SceneObject* hidden = nullptr;
        for (const engine::SceneObject* o : it->second) {
            // Passes over dead objects, those with another parent path and those on no canvas.
            if (!o->IsAlive() || !engine::UiMatchesPath(*o, path) || !engine::UiLayout::CanvasOf(*o)) continue;
            if (o->ActiveInHierarchy()) return o;
            if (!hidden) hidden = o;
        }
        return hidden;
    }
    // Every input the bot gives goes through here: a line of the script runner's tap, drag and cast.
    std::optional<std::string> Do(const std::string& line) {
        if (o_.onInput) o_.onInput(line);
        return r_.Do(line);
    }
    // Returns true only when the control was ready and the runner reported no error. Callers use
    // false as "not there now" and move on, so a failed tap does not end the game.
    bool Tap(const std::string& name) {
        if (!Ready(name)) return false;
        auto err = Do("tap " + name);
        Trace("tap " + name + (err ? " -> " + *err : ""));
        return !err;
    }
    // BM_AUTOPLAY_TRACE=1 prints what the bot does, to follow a game that goes wrong.
    void Trace(const std::string& what) {
        // The variable is looked up once per process. The level query in the next line runs only
        // while tracing is on.
        static const bool on = std::getenv("BM_AUTOPLAY_TRACE") != nullptr;
        if (on) std::fprintf(stderr, "[%.2f L%d] %s\n", h_.GameTime(), Int("store.level"), what.c_str());
    }
    // Steps the game's frames instead of sleeping, at 60 to the second: 0.25 gives 15 frames. At
    // least one frame passes, so a loop built on it moves the game forward.
    void Wait(double seconds) { h_.StepFrames(std::max(1, static_cast<int>(seconds * 60))); }

    void Progress(int level, int tries) {
        if (o_.onProgress) o_.onProgress(level, tries);
    }

    // A house advert: a rewarded video is watched to its end before it is closed.
    bool Advert() {
        // Returns false at once, without stepping a frame, when no advert is up; loops can
        // therefore ask on each turn. True means that time has passed and the caller should look
        // at the screen again.
        std::string showing = Text("ads.showing");
        if (showing.empty() || showing == "none") return false;
        // Waits at most 60 times 0.25, or 15 seconds of game time, and then tries the close button
        // whatever remains.
        for (int i = 0; i < 60 && Num("ads.remaining") > 0; ++i)
            Wait(0.25);
        Wait(0.1);
        Tap("btn_AdClose");
        Wait(0.1);
        return true;
    }

    // Taps through whatever stands between the player and the fight button: result popups, chests,
    // wheels, the map, prompts, adverts. The videos a bonus-lover watches are taken on the way.
    void TapThrough() {
        // The activity name follows what the bot is doing, so a phase sets its own before its
        // first tap; the methods below do the same.
        commit_journal::SetActivity("popups");
        bool spun = false, tripled = false;
        int calm = 0;
        // The limit keeps a popup that no name in the list closes from hanging the run. The method
        // then returns with it still up, and if the fight button cannot be tapped, Battle returns
        // at once and the try is spent.
        for (int i = 0; i < 600; ++i) {
            if (Advert()) continue;
            json popups = Q("popups");
            bool gameRunning = Flag("game.gameStart");
            // The main screen, and still so a moment later (a claim closes its popup over a few frames).
            if ((!popups.is_array() || popups.empty()) && !gameRunning && Ready("Btn_Fight") &&
                !Shown("go_WinPopup") && !Shown("losePopup") && !Shown("pop_WorldMap")) {
                // Two calm looks in a row, 0.25 seconds apart, are needed; anything in between
                // sets the count back to zero.
                if (++calm >= 2) return;
                Wait(0.25);
                continue;
            }
            calm = 0;
            // Nothing is tapped while the wheel turns or the map moves; the bot waits for the
            // outcome.
            if (Flag("wheel.spinning") || Flag("map.flying")) {
                Wait(0.25);
                continue;
            }
            // One turn taps only the first ready name and then reads the screen again, so the
            // order is a priority. Offers such as btn_ButtonAdsx2 and the chest stand ahead of the
            // plain claim or the refusals that come after them.
            std::vector<std::string> order = {"btn_ButtonSkip", "g_ClaimX10/btn_Claim", "g_ClaimSingle/btn_Claim",
                                              "btn_Button_Claim"};
            if (o_.videos) order.push_back("btn_ButtonAdsx2");
            order.insert(order.end(), {"btn_ButtonClaim", "btn_BtnClose", "btn_CloseResult", "btn_CloseWinReward",
                                       "btn_CloseRateUsPopup", "btn_CloseSpinWinPopup"});
            // Taken at most once per call, or a button that stays ready would be tapped on each
            // turn and nothing behind it would get its chance. The wheel below has the same guard.
            if (Smart() && o_.videos && !tripled && Ready("x3Gold")) {
                tripled = true;
                Tap("x3Gold");
                continue;
            }
            if (Smart() && !spun && Ready("btn_OpenSpinWin")) {
                spun = true;
                commit_journal::SetActivity("wheel");
                Tap("btn_OpenSpinWin");
                Wait(0.5);
                continue;
            }
            if (o_.videos && Smart()) order.push_back("chest");
            order.insert(order.end(), {"noThanks", "btn_CloseMap", "btn_CloseWinPopup", "btn_CloseLosePopup",
                                       "btn_Skip", "btn_CloseShopPopup", "btn_CloseLootBoxPopup",
                                       "btn_CloseUpgradePopup2", "btn_CloseInventory", "btn_CloseTalentPopup",
                                       "btn_CloseSpinMainScenePopup", "btn_ClosePausePopup",
                                       "btn_CloseX2ManaSpdPopup", "btn_CloseUnlockPopup", "btn_CloseSettingPopup",
                                       "btn_RefuseContinueLevelWithSuppoter"});
            bool tapped = false;
            if (i % 20 == 19) Trace("waiting on popups " + popups.dump());
            for (const auto& name : order)
                if (Tap(name)) {
                    // Opening the wheel changed the activity name; closing it puts the name back.
                    if (name == "btn_CloseSpinWinPopup") commit_journal::SetActivity("popups");
                    tapped = true;
                    break;
                }
            Wait(tapped ? 0.1 : 0.25);
        }
    }

    // Reads slots 0 to upTo - 1, whose text is "id,level": "5,2" in slot 9 becomes {9, 5, 2}.
    // Slots without a comma, with a negative id or not open are left out, so the callers see only
    // items that can be moved.
    std::vector<autoplay::SlotItem> Items(int upTo) {
        std::vector<autoplay::SlotItem> items;
        for (int i = 0; i < upTo; ++i) {
            std::string s = Text("slot." + std::to_string(i));
            auto comma = s.find(',');
            if (comma == std::string::npos) continue;
            int id = std::stoi(s.substr(0, comma));
            if (id < 0) continue;
            if (Text("slot." + std::to_string(i) + ".locked") != "open") continue;
            items.push_back({i, id, std::stoi(s.substr(comma + 1))});
        }
        return items;
    }

    int HighestItemLevel() {
        int best = 0;
        // Levels in the slot text count from 0. Adding 1 leaves 0 free to mean that there are no
        // items at all.
        for (const auto& it : Items(Int("inventory.lock")))
            best = std::max(best, it.level + 1);
        return best;
    }

    // The order matters: the box comes first so that its contents can be merged and equipped in
    // the same visit, and talents come last because they take only the gold that upgrades left.
    // The final TapThrough brings back the main screen for the fight.
    void Shop() {
        FreeBox();
        Inventory();
        Upgrades();
        Talents();
        TapThrough();
    }

    void FreeBox() {
        // With no free box and no videos there is nothing to collect, so the popup stays closed.
        if (!Flag("boxes.free") && !o_.videos) return;
        commit_journal::SetActivity("box");
        if (!Tap("Btn_LootBox")) return;
        Wait(0.4);
        if (Tap("btn_ClaimFree")) {
            Wait(0.3);
            OpenedBox();
        }
        if (o_.videos && Tap("btn_ClaimByVideo")) {
            Wait(0.3);
            Advert();
            OpenedBox();
        }
        Tap("btn_CloseLootBoxPopup");
        Wait(0.3);
    }

    // Taps through an opened box until neither claim panel is showing, for at most 40 turns. The
    // panels are checked only after a successful tap: before the opening has begun neither is up,
    // and that would look like the end.
    void OpenedBox() {
        for (int i = 0; i < 40; ++i) {
            if (Advert()) continue;
            if (Tap("btn_ButtonSkip") || Tap("g_ClaimSingle/btn_Claim") || Tap("g_ClaimX10/btn_Claim")) {
                Wait(0.3);
                if (!Shown("g_ClaimSingle") && !Shown("g_ClaimX10")) return;
                continue;
            }
            Wait(0.25);
        }
    }

    // Works in two passes, merging first so that the equipping pass chooses among the grown items.
    // Both read the slots again after each drag, because a drag changes what they hold.
    void Inventory() {
        commit_journal::SetActivity("merge");
        if (!Tap("Btn_InventPopup")) return;
        Wait(0.4);
        // Slots 0 to 7 are the equipment and the grid starts at 8; MergeChoice gets the same
        // border.
        const int grid = 8;
        for (int n = 0; n < 80; ++n) {
            auto items = Items(Int("inventory.lock"));
            auto pick = autoplay::MergeChoice(items, 8, grid);
            if (!pick) break;
            // A refused drag leaves the slots as they were, and MergeChoice would pick the same
            // pair again, so merging ends here.
            if (Do("drag slot_" + std::to_string(pick->first) + " slot_" + std::to_string(pick->second)))
                break;
            Wait(0.2);
            // Where the merge brought up a claim, it is taken before the next drag.
            if (Flag("inventory.claim")) {
                Tap("btn_Button_Claim");
                Wait(0.2);
            }
            ++merges_;
        }
        // The strongest item of each kind goes into the equipment: heroes (id 4 on) in slots 0-3, weapons
        // in 4-7.
        commit_journal::SetActivity("equip");
        // One successful move ends a round and the next starts from fresh slots. A round that
        // moves nothing ends the pass, and 16 rounds are the limit.
        for (int n = 0; n < 16; ++n) {
            auto items = Items(Int("inventory.lock"));
            bool moved = false;
            for (int slot = 0; slot < grid && !moved; ++slot) {
                if (Text("slot." + std::to_string(slot) + ".locked") != "open") continue;
                bool heroSlot = slot < 4;
                // An empty slot counts as level -1, so even a level 0 item is better than nothing
                // there.
                int curLevel = -1;
                for (const auto& it : items)
                    if (it.slot == slot) curLevel = it.level;
                const autoplay::SlotItem* best = nullptr;
                for (const auto& it : items) {
                    // Only grid items of the slot's own kind are candidates. The comparison below
                    // is strict, since swapping items of equal level would gain nothing and could
                    // go on until the rounds run out.
                    if (it.slot < grid || (it.id >= 4) != heroSlot) continue;
                    if (it.level > curLevel && (!best || it.level > best->level)) best = &it;
                }
                if (!best) continue;
                // The slot's text before and after tells whether the drag worked. If it is
                // unchanged, moved stays false and the search goes on with the next slot.
                std::string before = Text("slot." + std::to_string(slot));
                Do("drag slot_" + std::to_string(best->slot) + " slot_" + std::to_string(slot));
                Wait(0.2);
                if (Flag("inventory.claim")) Tap("btn_Button_Claim");
                moved = Text("slot." + std::to_string(slot)) != before;
            }
            if (!moved) break;
        }
        Tap("btn_CloseInventory");
        Wait(0.3);
    }

    // The cheapest affordable upgrade or claim, again and again while the gold lasts.
    void Upgrades() {
        // Buys one card at a time and reads gold, states and prices afresh after it, as a purchase
        // can change all three.
        commit_journal::SetActivity("purchase");
        if (!Tap("Btn_UpgradePopup")) return;
        Wait(0.5);
        if (Shown("PanelTutorial")) Tap("img_Skill");
        // A card the tap cannot reach (under the banner) is left for this visit.
        std::vector<bool> blocked(8, false);
        for (int n = 0; n < 200; ++n) {
            int gold = Int("store.gold");
            int best = -1, bestPrice = 0;
            for (int c = 0; c < 8; ++c) {
                if (blocked[c]) continue;
                std::string st = Text("unit." + std::to_string(c) + ".state");
                if (st != "UpgradeStt" && st != "ClaimStt") continue;
                int price = Int("unit." + std::to_string(c) + ".price");
                // A price of 0 is also what a failed query reads as, so it is never taken for a
                // free upgrade.
                if (price <= 0 || price > gold) continue;
                // With prices 50, 30 and 30 and 40 gold, the second card is bought; the lower
                // index wins a tie, and the 10 gold left buy nothing more.
                if (best < 0 || price < bestPrice) best = c, bestPrice = price;
            }
            if (best < 0) {
                // A prestige may put a card back among those that can be upgraded, so the search
                // starts over after one that worked.
                if (Prestiges()) continue;
                break;
            }
            if (!Tap("card_" + std::to_string(best) + "/btn_Upgrade")) {
                blocked[best] = true;
                continue;
            }
            Wait(0.1);
            // Gold that did not fall means the purchase did not happen. Without blocking the card
            // it would stay the cheapest and be picked until the 200 turns were used up.
            if (Int("store.gold") >= gold) {
                blocked[best] = true;
                continue;
            }
            ++upgrades_;
        }
        Tap("btn_CloseUpgradePopup2");
        Wait(0.3);
    }

    // A class at the top of its prestige moves on to the next: by video when videos are watched, else
    // for gems when there are enough.
    bool Prestiges() {
        // Becomes true only when a card has really left the PresStt state. Upgrades starts over on
        // true, so counting a mere attempt would keep it circling.
        bool any = false;
        for (int c = 0; c < 8; ++c) {
            std::string card = "card_" + std::to_string(c);
            if (Text("unit." + std::to_string(c) + ".state") != "PresStt") continue;
            if (o_.videos && Tap(card + "/btn_UpgradePrestige")) {
                Wait(0.2);
                Advert();
                Wait(0.2);
            } else if (Int("store.gem") >= 50 && Tap(card + "/btn_UpgradeByGem")) {
                Wait(0.2);
            } else {
                continue;
            }
            if (Text("unit." + std::to_string(c) + ".state") != "PresStt") any = true;
        }
        return any;
    }

    // What gold the upgrades left goes on talent points.
    void Talents() {
        if (!Flag("talent.active")) return;
        // Checked before the popup is opened, so a visit that cannot buy anything costs no time.
        if (Int("talent.cost") > Int("store.gold")) return;
        commit_journal::SetActivity("purchase");
        if (!Tap("Btn_Talent")) return;
        Wait(0.5);
        for (int n = 0; n < 20; ++n) {
            int gold = Int("store.gold");
            if (Int("talent.cost") > gold) break;
            if (!Tap("btn_BtnUpgrade")) break;
            // The roll gets up to 40 waits of 0.25, or 10 seconds, to finish before the result is
            // closed.
            for (int i = 0; i < 40 && Flag("talent.rolling"); ++i)
                Wait(0.25);
            Wait(0.3);
            if (!Tap("btn_CloseResult")) Tap("btn_BtnClose");
            Wait(0.3);
            // As with the upgrades, only a fall in gold counts as a purchase; otherwise the visit
            // ends.
            if (Int("store.gold") >= gold) break;
            ++talents_;
        }
        Tap("btn_CloseTalentPopup");
        Wait(0.3);
    }

    // Picks one target for the whole pass and then tries the four buttons from left to right,
    // casting those that are ready and affordable.
    void Casts() {
        double mana = Num("game.mana");
        std::vector<autoplay::FieldPoint> enemies;
        int count = Int("enemies");
        for (int i = 0; i < count; ++i) {
            json e = Q("enemies." + std::to_string(i));
            // Enemies that are inactive, off stage or at zero health would pull the aim towards
            // places where a cast hits nothing.
            if (!e.is_object() || !e.value("active", false) || !e.value("onStage", false)) continue;
            if (e.value("health", 0.0) <= 0) continue;
            enemies.push_back({e["x"].get<double>(), e["z"].get<double>()});
        }
        auto target = autoplay::DensestGroup(enemies, 2.0);
        if (!target) return;
        for (int b = 0; b < 4; ++b) {
            std::string id = "button." + std::to_string(b);
            if (Text(id + ".state") != "Ready") continue;
            int cost = Int(id + ".mana");
            // A cost of 0 is what a failed query gives, so such a button is skipped.
            if (cost <= 0 || cost > mana) continue;
            // Heroes land a step in front of the group, on their own side; weapons on it.
            bool hero = std::atoi(Text(id).c_str()) >= 4;
            // The player's side lies towards smaller z: for a group at z 6 a hero is placed at 5
            // and a weapon at 6.
            double z = hero ? target->z - 1.0 : target->z;
            std::string line = "cast " + std::to_string(b) + " " + Fmt(target->x) + " " + Fmt(z);
            auto err = Do(line);
            Trace(line + (err ? " -> " + *err : ""));
            // The mana is counted down here so that the next button is judged by what is left.
            // With 10 mana and costs of 6 and 5, the first is cast and the second waits.
            if (!err) mana -= cost;
        }
    }

    // Inside the class this hides the two-argument Fmt of the namespace. Two decimals are what
    // goes into the cast line.
    static std::string Fmt(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }

    // Fights one battle and leaves its length in seconds, in game time. The argument is left alone
    // when the fight does not start, so the caller sets it to 0 first.
    void Battle(double& seconds) {
        // Cleared before the first return, so a battle that could not be started does not keep the
        // result of the one before.
        lastWon_ = false;
        commit_journal::SetActivity("battle");
        if (!Tap("Btn_Fight")) return;
        // Gives the battle up to 30 seconds of game time to begin; the clock for its length starts
        // after that.
        h_.RunUntil([&] { return Flag("game.gameStart"); }, 30.0);
        int levelBefore = Int("store.level");
        const double began = h_.GameTime();
        double t = 0;
        // Counts the waits, so a battle without an end is left after about 600 seconds.
        while (t < 600) {
            Wait(0.25);
            t += 0.25;
            if (Shown("pop_SpawnAfterLose")) {
                // Only the bot with at least 30 gems takes the offer to go on; otherwise, or if
                // that tap fails, it is refused.
                if (!(Smart() && Int("store.gem") >= 30 && Tap("btn_Spawn20AfterLoseBy30Gem")))
                    Tap("btn_RefuseContinueLevelWithSuppoter");
                Wait(0.25);
                continue;
            }
            if (Flag("game.gameStart")) {
                // Updated only while the battle runs, so the time until the result popup appears
                // is not counted.
                seconds = h_.GameTime() - began;
                if (Smart()) Casts();
                continue;
            }
            if (Shown("go_WinPopup") || Shown("losePopup")) break;
        }
        // The level may have moved on before the popup is seen, so either sign counts as a win.
        lastWon_ = Shown("go_WinPopup") || Int("store.level") > levelBefore;
    }

    ScriptRunner& r_;
    engine::Harness& h_;
    GameOptions o_;
    // Totals for the level being played; Play resets them.
    int upgrades_ = 0, talents_ = 0, merges_ = 0;
    bool lastWon_ = false;
    std::unordered_map<std::string, std::vector<const engine::SceneObject*>> names_;
    uint64_t indexNewest_ = 0;
    // The largest size_t matches no real object count, so the first lookup builds the index.
    size_t indexSize_ = ~size_t{0};
};

// Keeps the default options but for the strategy and the last level, so videos are watched and a
// level gets ten tries. The callback holds this object's address and is valid only while the
// Player stays where it is.
Player::Player(ScriptRunner& runner, const std::string& strategy, int lastLevel) {
    GameOptions o;
    o.strategy = strategy;
    o.last = lastLevel;
    o.onInput = [this](const std::string& input) { inputs_.push_back(input); };
    bot_ = std::make_unique<Bot>(runner, o);
}
// Defined after Bot because deleting through the unique_ptr needs the complete type.
Player::~Player() = default;
bool Player::Tap(const std::string& name) {
    return bot_->Tap(name);
}
void Player::TapThrough() {
    bot_->TapThrough();
}
nlohmann::json Player::Play() {
    return bot_->Play();
}

} // namespace autoplay

namespace {

using autoplay::Bot;
using autoplay::GameOptions;
using nlohmann::json;

// "3-10" gives {3, 10} and "7" gives {7, 7}. Text that does not start with a number makes
// std::stoi throw; the caller checks the range.
std::pair<int, int> ParseLevels(const std::string& s) {
    auto dash = s.find('-');
    if (dash == std::string::npos) {
        int l = std::stoi(s);
        return {l, l};
    }
    return {std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1))};
}

// One game from level 1. With a data folder the save lives on disk there (fresh unless keepSave);
// without one it lives in memory, which is what a balance run wants: nothing waits on the disk.
json PlayGame(const GameOptions& o) {
    if (!o.dataDir.empty()) {
        std::filesystem::create_directories(o.dataDir);
        // Only save.db is removed; other files in the folder stay.
        if (!o.keepSave) std::filesystem::remove(std::filesystem::path(o.dataDir) / "save.db");
    }
    ScriptRunner::Options ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ScriptRunner runner(ro);
    runner.Start();
    Bot bot(runner, o);
    json game = bot.Play();
    runner.GetHarness().Quit();
    // The next game in this process reads its configuration afresh, as a new process would.
    ConfigAssets::Unload();
    UnitInformation::Unload();
    ArenaConfig::Unload();
    return game;
}

int RunOneGame(const GameOptions& o, const std::string& outFile) {
    json game = PlayGame(o);
    std::ofstream out(outFile, std::ios::trunc);
    out << game.dump() << "\n";
    return out ? 0 : 1;
}

// A worker's pipes: the games it is given come on stdin, one "STRATEGY SEED" a line; what it tells
// the parent goes to this descriptor, "progress LEVEL TRIES" and "game JSON" lines.
constexpr int kWorkerReportFd = 3;

// write may take only part of the text, so the loop goes on from where it stopped and repeats a
// call that a signal interrupted. False means the text did not all get through, for example
// because the other end is gone.
bool WriteAll(int fd, const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

// Plays the games it is given one after another in this process until stdin ends.
int RunWorker(GameOptions base, const std::string& dataDir) {
    std::string strategy;
    uint64_t seed = 0;
    // The loop also ends on a line whose seed is not a number. Reports go to their own descriptor,
    // so anything printed to stdout cannot mix with them.
    while (std::cin >> strategy >> seed) {
        GameOptions o = base;
        o.strategy = strategy;
        o.seed = seed;
        // A folder per strategy and seed, such as "bot-seed3", keeps workers that run side by side
        // from sharing a save.
        if (!dataDir.empty())
            o.dataDir =
                (std::filesystem::path(dataDir) / (strategy + "-seed" + std::to_string(seed))).string();
        // The result of the write is ignored here: a lost progress line affects only the display,
        // while a lost game line below ends the worker with 1.
        o.onProgress = [](int level, int tries) {
            WriteAll(kWorkerReportFd,
                     "progress " + std::to_string(level) + " " + std::to_string(tries) + "\n");
        };
        json game = PlayGame(o);
        if (!WriteAll(kWorkerReportFd, "game " + game.dump() + "\n")) return 1;
    }
    return 0;
}

// One game to be played and what came of it. done says that the outcome is settled; rc is 0 only
// if game holds a usable record.
struct Job {
    std::string strategy;
    uint64_t seed;
    json game;
    bool done = false;
    int rc = 0;
};

// A worker process as the parent sees it: its pipes, the job it plays and where that game is.
struct Worker {
    // A pid of 0 marks an empty entry, which the parent's loops skip.
    pid_t pid = 0;
    int toWorker = -1, fromWorker = -1;
    // Bytes received after the last complete line, kept until the rest of that line arrives.
    std::string pending;
    // A job of -1 means idle, otherwise it is an index into the job list; level 0 means no
    // progress has been reported yet.
    int job = -1, level = 0;
};

// Starts one worker and returns the parent's ends of its two pipes, or nothing if a pipe or the
// process could not be made.
std::optional<Worker> SpawnWorker(const std::vector<std::string>& args) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of workers started later. A sibling holding a copy of the
    // write end would stop this worker's stdin from ending when the parent closes its own.
    if (::pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return std::nullopt;
    }
    // Above the descriptors the child gets, so each dup2 below really copies (and drops close-on-exec).
    int childIn = ::fcntl(in[0], F_DUPFD_CLOEXEC, 10), childOut = ::fcntl(out[1], F_DUPFD_CLOEXEC, 10);
    ::close(in[0]);
    ::close(out[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn, 0);
    posix_spawn_file_actions_adddup2(&actions, childOut, kWorkerReportFd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The parent ignores SIGPIPE, and an ignored signal stays ignored across exec, so the child is
    // told to restore the default.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &pipe);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    // The pointers refer to the strings in args, which must stay alive until the spawn has
    // returned; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (const auto& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    Worker w;
    int rc = posix_spawn(&w.pid, args[0].c_str(), &actions, &attr, argv.data(), environ);
    // An open copy of the child's write end in the parent would keep fromWorker from showing the
    // worker's end, so both child ends are closed once the spawn has returned, whether it worked
    // or not.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(childIn);
    ::close(childOut);
    w.toWorker = in[1];
    w.fromWorker = out[0];
    if (rc != 0) {
        ::close(w.toWorker);
        ::close(w.fromWorker);
        return std::nullopt;
    }
    return w;
}

// Rounds to whole seconds and shows minutes and seconds, without hours: 59.6 gives "1:00" and 3700
// gives "61:40".
std::string Clock(double s) {
    int t = static_cast<int>(s + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", t / 60, t % 60);
    return buf;
}

} // namespace

namespace {

// An output file is written at the end of a run: its folder must be there and writable at the start.
void CheckWritable(const std::string& option, const std::string& file) {
    // An empty name means the option was not given.
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare file name has no parent path and goes into the current folder.
    if (folder.empty()) folder = ".";
    if (std::filesystem::is_directory(file, ec))
        throw CLI::ValidationError(option, "cannot write " + file + ": it is a folder");
    if (!std::filesystem::is_directory(folder, ec))
        throw CLI::ValidationError(option, "cannot write " + file + ": the folder " + folder.string() + " does not exist");
    if (::access(folder.c_str(), W_OK) != 0)
        throw CLI::ValidationError(option, "cannot write " + file + ": " + std::strerror(errno));
}

// Reads errno first thing, so it must be called straight after the failed write. The exception
// ends the command with exit code 1.
[[noreturn]] void WriteFailed(const std::string& file) {
    std::fprintf(stderr, "brawlmore-sim: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
    throw CLI::RuntimeError(1);
}

} // namespace

// Registers the command and its options. The callback runs in one of three ways: as a worker, as a
// single game with a given seed, or as the parent that spreads the games over workers and writes
// the report.
void AddAutoplayCommand(CLI::App& app) {
    struct Args {
        std::string levels = "1-60", strategy = "bot", report, chart, dataDir, gameOut;
        int seeds = 1, jobs = 0;
        bool noVideos = false, keepSave = false, worker = false;
        uint64_t gameSeed = 0;
    };
    // The options write into these fields and the callback reads them after this function has
    // returned, so the callback shares ownership to keep them alive.
    auto a = std::make_shared<Args>();
    auto* cmd = app.add_subcommand(
        "autoplay", "a bot plays the levels through the player's controls and reports how they play");
    cmd->add_option("--levels", a->levels, "levels to report, A-B (the game is played from level 1)");
    cmd->add_option("--seeds", a->seeds, "games per strategy, seeds 1..N")->check(CLI::Range(1, 1000));
    cmd->add_option("-j", a->jobs,
                    "worker processes playing games at once, each game on its own (default: all cores)");
    cmd->add_option("--strategy", a->strategy, "bot, idle (never casts, shops or upgrades) or both")
        ->check(CLI::IsMember({"bot", "idle", "both"}));
    cmd->add_option("--report", a->report, "write the report JSON here");
    cmd->add_option("--chart", a->chart, "write the SVG chart here");
    cmd->add_option("--data-dir", a->dataDir,
                    "keep each game's save on disk in its own subfolder here (default: in memory)");
    cmd->add_flag("--no-videos", a->noVideos, "never watch a rewarded video");
    cmd->add_option("--game-seed", a->gameSeed, "play one game with this seed (used by the worker processes)")
        ->group("");
    cmd->add_option("--game-out", a->gameOut, "where a worker writes its game")->group("");
    cmd->add_flag("--keep-save", a->keepSave,
                  "with --game-seed: play on from the save in --data-dir (the crash test)")
        ->group("");
    cmd->add_flag("--worker", a->worker, "play the games given on stdin, one \"STRATEGY SEED\" a line")
        ->group("");
    cmd->callback([a] {
        auto [first, last] = ParseLevels(a->levels);
        if (first < 1 || last < first) throw CLI::ValidationError("--levels", "needs A-B with 1 <= A <= B");
        // A worker skips these checks because the parent has made them before starting it.
        if (!a->worker) {
            // Refused before any game starts, so a long run never ends on a file it cannot write.
            if (const std::string problem = engine::Assets::RootProblem(); !problem.empty())
                throw CLI::ValidationError(problem);
            if (!a->dataDir.empty())
                if (auto refusal = data_folder::Prepare(a->dataDir)) throw CLI::ValidationError("--data-dir", *refusal);
            CheckWritable("--report", a->report);
            CheckWritable("--chart", a->chart);
        }
        GameOptions proto;
        proto.strategy = a->strategy;
        proto.first = first;
        proto.last = last;
        proto.videos = !a->noVideos;
        if (a->worker) {
            int rc = RunWorker(proto, a->dataDir);
            if (rc != 0) throw CLI::RuntimeError(rc);
            return;
        }
        // Seed 0 stands for the option not being given, so a single game needs a seed of 1 or
        // more.
        if (a->gameSeed > 0) {
            // The process id in the default folder's name keeps runs at the same time apart.
            std::filesystem::path base = a->dataDir.empty()
                                             ? std::filesystem::temp_directory_path() /
                                                   ("brawlmore-autoplay-" + std::to_string(::getpid()))
                                             : std::filesystem::path(a->dataDir);
            GameOptions o = proto;
            o.seed = a->gameSeed;
            o.dataDir = base.string();
            o.keepSave = a->keepSave;
            std::string progress = (base / "progress").string();
            o.onProgress = [progress](int level, int tries) {
                // The file is replaced on each report, so it holds only the latest level and try.
                std::ofstream(progress, std::ios::trunc) << level << " " << tries << "\n";
            };
            int rc = RunOneGame(o, a->gameOut);
            if (rc != 0) throw CLI::RuntimeError(rc);
            return;
        }
        std::vector<std::string> strategies = a->strategy == "both" ? std::vector<std::string>{"bot", "idle"}
                                                                    : std::vector<std::string>{a->strategy};
        // The bot's games go first: they play every level, the idle floor's stop early.
        std::vector<Job> jobs;
        for (const auto& s : strategies)
            for (int seed = 1; seed <= a->seeds; ++seed) {
                Job j;
                j.strategy = s;
                j.seed = seed;
                jobs.push_back(j);
            }
        // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
        int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        // There is no use for more workers than games: two games on eight cores start two.
        size_t parallel = std::min(jobs.size(), static_cast<size_t>(a->jobs > 0 ? a->jobs : cores));
        // On Linux this link leads to the running executable itself, whatever the current folder
        // or PATH. The strategy is not among the arguments, because it comes with each job line.
        std::vector<std::string> args = {std::filesystem::read_symlink("/proc/self/exe").string(), "autoplay",
                                         "--worker", "--levels", a->levels};
        if (a->noVideos) args.push_back("--no-videos");
        if (!a->dataDir.empty()) args.insert(args.end(), {"--data-dir", a->dataDir});
        // A worker that dies makes its pipe fail; that is read as its exit, not as a signal to us.
        std::signal(SIGPIPE, SIG_IGN);
        std::vector<Worker> workers;
        for (size_t i = 0; i < parallel; ++i)
            if (auto w = SpawnWorker(args)) workers.push_back(*w);
        bool tty = ::isatty(STDERR_FILENO);
        auto start = std::chrono::steady_clock::now();
        size_t next = 0, done = 0;
        // Starting below zero lets the first pass draw the progress line at once.
        double drawn = -1;
        // A job is counted only once, since the loop below ends when done reaches the number of
        // jobs.
        auto finish = [&](Job& j, int rc) {
            if (j.done) return;
            j.done = true;
            j.rc = rc;
            ++done;
        };
        while (done < jobs.size()) {
            for (auto& w : workers) {
                if (w.pid == 0 || w.job >= 0 || w.toWorker < 0) continue;
                if (next < jobs.size()) {
                    // A worker holds one game at a time, so faster ones take more and one that
                    // dies loses no queue. If the write fails, the job stays assigned, and is
                    // marked failed once the worker's pipe ends.
                    w.job = static_cast<int>(next++);
                    w.level = 0;
                    if (WriteAll(w.toWorker,
                                 jobs[w.job].strategy + " " + std::to_string(jobs[w.job].seed) + "\n"))
                        continue;
                }
                // Nothing left to give (or it cannot be reached): its stdin ends and so does it.
                ::close(w.toWorker);
                w.toWorker = -1;
            }
            // Built again on each turn because workers end and are replaced. The poll below waits
            // at most 100 milliseconds, so the progress line keeps moving while no worker reports.
            std::vector<pollfd> fds;
            for (auto& w : workers)
                if (w.pid != 0) fds.push_back({w.fromWorker, POLLIN, 0});
            if (fds.empty()) {
                // Every worker is gone: what was never played failed.
                for (auto& j : jobs)
                    finish(j, 127);
                break;
            }
            ::poll(fds.data(), fds.size(), 100);
            for (auto& w : workers) {
                if (w.pid == 0) continue;
                pollfd* p = nullptr;
                for (auto& f : fds)
                    if (f.fd == w.fromWorker) p = &f;
                // A worker that has died may raise only POLLHUP; the read then returns 0 and leads
                // to the cleanup below.
                if (!p || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buf[65536];
                ssize_t n = ::read(w.fromWorker, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n > 0) {
                    w.pending.append(buf, static_cast<size_t>(n));
                    // One read may bring several lines or stop in the middle of one, so whole
                    // lines are taken off the front and the rest waits in pending.
                    for (size_t eol; (eol = w.pending.find('\n')) != std::string::npos;) {
                        std::string line = w.pending.substr(0, eol);
                        w.pending.erase(0, eol + 1);
                        if (w.job < 0) continue;
                        if (line.starts_with("progress ")) {
                            // Skips the 9 characters of "progress " and stops at the next space:
                            // "progress 12 3" gives level 12.
                            w.level = std::atoi(line.c_str() + 9);
                        } else if (line.starts_with("game ")) {
                            Job& j = jobs[w.job];
                            // With exceptions turned off, broken JSON gives a value that is not an
                            // object, and the job is marked failed with 1.
                            j.game = json::parse(line.substr(5), nullptr, false);
                            finish(j, j.game.is_object() ? 0 : 1);
                            // Makes the worker idle, so the next turn of the loop gives it another
                            // game or closes its stdin.
                            w.job = -1;
                        }
                    }
                    continue;
                }
                // The worker ended: cleanly once its stdin closed, or in the middle of a game.
                ::close(w.fromWorker);
                if (w.toWorker >= 0) ::close(w.toWorker);
                int status = 0;
                ::waitpid(w.pid, &status, 0);
                // Ending in the middle of a game is a failure even with exit code 0, hence the
                // floor of 1. A worker killed by a signal is recorded as 128.
                if (w.job >= 0)
                    finish(jobs[w.job], WIFEXITED(status) ? std::max(1, WEXITSTATUS(status)) : 128);
                // Resetting the entry gives it pid 0, so it is skipped from here on unless a new
                // worker takes its place.
                w = Worker{};
                // A game that crashed its worker costs only that game: a new worker takes the rest.
                if (next < jobs.size())
                    if (auto again = SpawnWorker(args)) w = *again;
            }
            double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Drawn only on a terminal and at most ten times a second.
            if (tty && elapsed >= drawn + 0.1) {
                // The slowest running game's level and seed, the games done, the time gone and to go.
                drawn = elapsed;
                int level = 0;
                uint64_t seed = 0;
                for (const auto& w : workers)
                    if (w.pid != 0 && w.job >= 0 && w.level > 0 && (level == 0 || w.level < level))
                        level = w.level, seed = jobs[w.job].seed;
                // Whole-number arithmetic rounds down: 15 of 60 games fill 30 * 15 / 60 = 7
                // places.
                int width = 30, filled = static_cast<int>(width * done / jobs.size());
                // Assumes the rest goes at the pace so far: 3 of 12 games in 60 seconds is 20
                // seconds a game, so 180 are left. Until one game is done, a question mark is
                // shown.
                double left = done > 0 ? elapsed / done * (jobs.size() - done) : 0;
                std::string bar(filled, '#');
                bar.resize(width, '-');
                // The carriage return draws over the previous line, and the spaces at the end
                // cover what is left of a longer one.
                std::fprintf(stderr, "\r[%s] level %d seed %llu  games %zu/%zu  %s elapsed  %s left   ",
                             bar.c_str(), level, static_cast<unsigned long long>(seed), done, jobs.size(),
                             Clock(elapsed).c_str(), done > 0 ? Clock(left).c_str() : "?");
            }
        }
        // The last game ends the loop while idle workers may still wait on stdin. Closing it must
        // come before waitpid: the workers stop only when their input ends, and the parent would
        // otherwise wait for ever.
        for (auto& w : workers) {
            if (w.pid == 0) continue;
            if (w.toWorker >= 0) ::close(w.toWorker);
            ::close(w.fromWorker);
            ::waitpid(w.pid, nullptr, 0);
        }
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "%sautoplay: %zu game%s in %s\n", tty ? "\n" : "", jobs.size(),
                     jobs.size() == 1 ? "" : "s", Clock(elapsed).c_str());
        std::vector<json> reports;
        int failed = 0;
        for (const auto& s : strategies) {
            std::vector<json> games;
            for (const auto& j : jobs) {
                if (j.strategy != s) continue;
                // A failed game is left out of the averages, while the report's seed count remains
                // the number asked for.
                if (j.rc != 0 || !j.game.is_object()) {
                    std::fprintf(stderr, "autoplay: the %s game of seed %llu failed (exit %d)\n", s.c_str(),
                                 static_cast<unsigned long long>(j.seed), j.rc);
                    ++failed;
                    continue;
                }
                games.push_back(j.game);
            }
            reports.push_back(autoplay::Summarise(s, a->seeds, games, first, last));
        }
        // One strategy gives a plain report object, two give an array of them.
        json out = reports.size() == 1 ? reports[0] : json(reports);
        if (!a->report.empty()) {
            std::ofstream f(a->report, std::ios::trunc);
            f << out.dump(2) << "\n";
            // The explicit flush brings out a late error such as a full disk here; the stream's
            // destructor would swallow it.
            if (!f.flush()) WriteFailed(a->report);
        } else {
            std::printf("%s\n", out.dump(2).c_str());
        }
        if (!a->chart.empty()) {
            std::ofstream f(a->chart, std::ios::trunc);
            f << autoplay::Chart(reports);
            if (!f.flush()) WriteFailed(a->chart);
        }
        // Comes after the report and the chart, so a run with failed games still delivers both and
        // then ends with exit code 1.
        if (failed > 0) throw CLI::RuntimeError(1);
    });
}
