#pragma once
// Runs brawlmore-sim scripts: one command a line, '#' comments. Commands drive the game as a
// player would (frames, time away, restarts, store edits) and check what it shows.
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"

class ScriptRunner {
public:
    // Exit codes of `brawlmore-sim run`.
    static constexpr int kOk = 0, kExpectFailed = 1, kScriptError = 2;
    // The most one command may run: `frames` 216000 (one simulated hour at 60 frames a second), `wait`
    // 3600 seconds (one simulated hour); `away` and `restart` 315360000 seconds away (ten years). More
    // is a script error (exit 2) naming the command, never a silent run of nothing.
    static constexpr int kMaxFrames = 216000;
    static constexpr double kMaxWaitSeconds = 3600.0;
    static constexpr double kMaxAwaySeconds = 315360000.0;

    struct Options {
        std::string dataDir;
        uint64_t seed = 1;
        bool echo = false;
    };

    // A command gets its words after the name; it returns an error text or nothing.
    using Command = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
    // A query gets the text after its prefix ("gold" for "store.gold").
    using Query = std::function<std::optional<nlohmann::json>(const std::string& rest)>;

    explicit ScriptRunner(Options options);
    ~ScriptRunner();

    void AddCommand(std::string name, Command c) { commands_[std::move(name)] = std::move(c); }
    void AddQuery(std::string prefix, Query q) { queries_[std::move(prefix)] = std::move(q); }
    // Whole-state JSON sections for `dump`.
    void AddDumpSection(std::string name, std::function<nlohmann::json()> fn) {
        dump_[std::move(name)] = std::move(fn);
    }

    int Run(std::istream& script, const std::string& scriptName);
    std::optional<nlohmann::json> Evaluate(const std::string& query);
    nlohmann::json Dump();

    engine::Harness& GetHarness() { return *harness_; }
    void Start();
    void Restart(double secondsAway);

    // One script line; the exit code it gives (kOk when the line passed).
    int RunLine(const std::string& line, int lineNo, const std::string& scriptName);
    // One command line run quietly, as a player's input from a program (the autoplay bot): its error
    // text, or nothing when it ran.
    std::optional<std::string> Do(const std::string& line);

private:
    void RegisterBuiltins();
    void WriteStoreValue(const std::string& key, const nlohmann::json& value);

    Options options_;
    std::unique_ptr<engine::Harness> harness_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Query> queries_;
    std::map<std::string, std::function<nlohmann::json()>> dump_;
    // `set` edits, made again to the closed file at the next restart.
    std::vector<std::pair<std::string, nlohmann::json>> pendingEdits_;
};

// The line without its comment: a '#' outside double quotes and what follows it.
std::string WithoutScriptComment(const std::string& line);
// Words of a line; double-quoted words keep their spaces and quotes ("text").
std::vector<std::string> SplitScriptLine(const std::string& line);
// A script literal: 12 -> int, 1.5 -> float, "x" -> text, true/false -> bool; anything else -> text.
nlohmann::json ParseScriptValue(const std::string& word);
// JSON text of a value, with bytes that are not UTF-8 replaced by U+FFFD (a store text may hold any
// bytes); `get`, `expect` and `dump` print through it.
std::string PrintableJson(const nlohmann::json& value, int indent = -1);
// `a OP b` on query results; numbers compare numerically (== within 1e-6 relative).
std::optional<bool> CompareScriptValues(const nlohmann::json& a, const std::string& op,
                                        const nlohmann::json& b);
