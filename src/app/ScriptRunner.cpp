/*
 * Runs a script line by line against a headless game and turns the outcome into a result code. The
 * constructor fills three tables, for commands, queries by name prefix and dump sections, from the
 * built-ins here and from the other families. Start creates the harness and launches the game; the
 * built-ins reach it only when called, so they can be registered before it exists but not run. Run
 * feeds each line to RunLine, which handles get, expect and dump itself and looks up other words
 * in the command table. Edits made by `set` wait in pendingEdits_ until Restart writes them again.
 */
#include "app/ScriptRunner.h"

#include "app/BattleQueries.h"
#include "app/CastCommands.h"
#include "app/FightCommands.h"
#include "app/GameQueries.h"
#include "app/InventoryCommands.h"
#include "app/MapQueries.h"
#include "app/RewardQueries.h"
#include "app/SceneQueries.h"
#include "app/ServiceCommands.h"
#include "app/SoundQueries.h"
#include "app/SpecialRewardQueries.h"
#include "app/TalentQueries.h"
#include "app/TutorialQueries.h"
#include "app/UiCommands.h"
#include "app/UpgradeCommands.h"
#include "app/VfxQueries.h"
#include "app/WheelQueries.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "battle/UnitInformation.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigAssets.h"
#include "levels/ArenaConfig.h"
#include "scenes/GameScenes.h"

namespace {

// Beyond these a script is refused (exit 2): a run is at most one simulated hour per command.
constexpr double kMaxFrames = ScriptRunner::kMaxFrames;
constexpr double kMaxWaitSeconds = ScriptRunner::kMaxWaitSeconds;
constexpr double kMaxAwaySeconds = ScriptRunner::kMaxAwaySeconds;

// Builds the refusal text for a value over its limit. "%.0f" prints the limit as a plain whole
// number, with no point or exponent.
std::string AtMost(const std::string& what, double limit, const char* meaning, const std::string& found) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", limit);
    return what + " at most " + text + " (" + meaning + "), found " + found;
}

// Accepts a word only if the whole of it is a finite number: "5x", "nan" and "1e999" fail. An
// empty word needs its own test, because strtod then stops at the terminator as it would after a
// full match. `out` is written even on failure, so use it only after true.
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Asks for the stored type first, then calls the matching getter, so an integer and a float stay
// distinct in the output. A type outside these three gives JSON null, which is still an answer and
// not an unknown query.
nlohmann::json StoreValueJson(engine::KeyValueStore& store, const std::string& key) {
    switch (store.TypeOf(key)) {
    case engine::StoreType::Int:
        return store.GetInt(key);
    case engine::StoreType::Float:
        return store.GetFloat(key);
    case engine::StoreType::Text:
        return store.GetText(key);
    default:
        return nullptr;
    }
}

} // namespace

// Splits at spaces and tabs outside quotes. The quotes and backslashes stay in the word, because
// ParseScriptValue needs them to tell the text "5" from the number 5. A quote may open in
// mid-word, so a"b c"d is one word, and an unclosed quote runs to the end of the line.
std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, inWord = false, escaped = false;
    for (char ch : line) {
        if (quoted) {
            cur += ch;
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                quoted = false;
            }
        } else if (ch == '"') {
            cur += ch;
            quoted = inWord = true;
        } else if (ch == ' ' || ch == '\t') {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += ch;
            inWord = true;
        }
    }
    if (inWord) words.push_back(cur);
    return words;
}

nlohmann::json ParseScriptValue(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') {
        // Quoted text takes JSON escapes (\" and \\).
        auto parsed = nlohmann::json::parse(w, nullptr, false);
        // Parsing without exceptions gives a discarded value on a bad escape, as in "C:\dir"; the
        // characters between the quotes are then used unchanged.
        return parsed.is_string() ? parsed : nlohmann::json(w.substr(1, w.size() - 2));
    }
    if (w == "true") return true;
    if (w == "false") return false;
    if (w == "null") return nullptr;
    char* end = nullptr;
    long long i = std::strtoll(w.c_str(), &end, 10);
    // The whole word must be consumed: 1e3 stops at the e and falls through to become the number
    // 1000.0.
    if (!w.empty() && *end == '\0') return i;
    double d = 0;
    if (ParseDouble(w, d)) return d;
    return w;
}

// Invalid UTF-8 in a string is replaced instead of making dump throw, so a damaged stored text can
// still be printed.
std::string PrintableJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Compares by the kinds of both sides: two numbers, two booleans, a null on either side, and
// otherwise text. An operator that the comparison helper does not know gives no value, which
// RunLine reports as a script error and not as a failed expectation.
std::optional<bool> CompareScriptValues(const nlohmann::json& a, const std::string& op,
                                        const nlohmann::json& b) {
    auto cmp = [&](auto x, auto y) -> std::optional<bool> {
        if (op == "==") return x == y;
        if (op == "!=") return x != y;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
        return std::nullopt;
    };
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // Equality allows for float noise: 0.1f read back as a double differs from 0.1 by about
        // 1.5e-9, well within 1e-6. Above 1 the tolerance grows with the larger value, so at 1000
        // it is 0.001. The ordering operators compare exactly.
        double tol = 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
        if (op == "==") return std::fabs(x - y) <= tol;
        if (op == "!=") return std::fabs(x - y) > tol;
        return cmp(x, y);
    }
    if (a.is_boolean() && b.is_boolean()) return cmp(a.get<bool>(), b.get<bool>());
    // Null equals only null, and has no order: < or > against it is false.
    if (a.is_null() || b.is_null()) {
        if (op == "==") return a.is_null() == b.is_null();
        if (op == "!=") return a.is_null() != b.is_null();
        return false;
    }
    // A mixed pair is compared as printed text, so the integer 5 equals the quoted "5". Order is
    // then by character, which puts "10" before "9".
    std::string x = a.is_string() ? a.get<std::string>() : PrintableJson(a);
    std::string y = b.is_string() ? b.get<std::string>() : PrintableJson(b);
    return cmp(x, y);
}

// Only fills the tables; no game runs yet. The built-in entries capture this runner's address, so
// the object must stay where it is for as long as they may be called.
ScriptRunner::ScriptRunner(Options options) : options_(std::move(options)) {
    RegisterBuiltins();
    AddGameQueries(*this);
    AddRewardQueries(*this);
    AddWheelQueries(*this);
    AddSoundQueries(*this);
    AddMapQueries(*this);
    AddSceneQueries(*this);
    AddSpecialRewardQueries(*this);
    AddTalentQueries(*this);
    AddVfxQueries(*this);
    AddTutorialQueries(*this);
    AddBattleCommands(*this);
    AddFightCommands(*this);
    AddCastCommands(*this);
    AddInventoryCommands(*this);
    AddUiCommands(*this);
    AddUpgradeCommands(*this);
    AddServiceCommands(*this);
}
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::Start() {
    // Headless runs never open a browser; links are recorded instead.
    static engine::RecordingUrlOpener urls;
    // The engine is given a bare pointer, which is why the opener is static and outlives this
    // call.
    engine::SetUrlOpener(&urls);
    engine::EngineConfig cfg;
    cfg.rngSeed = options_.seed;
    // Without a data directory the path keeps the engine config's own default.
    if (!options_.dataDir.empty()) cfg.storePath = std::filesystem::path(options_.dataDir) / "save.db";
    cfg.startScene = GameScenes::kFirstScene;
    // The scenes are registered before Launch, which begins with the scene named in the config.
    GameScenes::Register();
    harness_ = std::make_unique<engine::Harness>(cfg);
    harness_->Launch();
    GameScenes::WaitUntilPlayable(*harness_);
}

void ScriptRunner::Restart(double secondsAway) {
    harness_->Quit();
    // Hand edits are made to the closed game's file: the game's own save at quit must not undo them.
    for (auto& [key, value] : pendingEdits_)
        WriteStoreValue(key, value);
    // Forgotten once written, or the next restart would put the old values over progress made
    // since.
    pendingEdits_.clear();
    harness_->Store().Flush(true);
    // The clock moves while the game is closed, so the launched game finds the time already gone
    // by.
    harness_->AdvanceWall(secondsAway);
    // A real restart is a new process: configuration changed during the run is read afresh.
    ConfigAssets::Unload();
    UnitInformation::Unload();
    ArenaConfig::Unload();
    harness_->Launch();
    GameScenes::WaitUntilPlayable(*harness_);
}

void ScriptRunner::RegisterBuiltins() {
    auto count = [](const std::vector<std::string>& a, size_t lo, size_t hi) -> std::optional<std::string> {
        if (a.size() < lo || a.size() > hi) return "wrong number of arguments";
        return std::nullopt;
    };
    AddCommand("frames", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 1, 1)) return e;
        double n = 0;
        // Goes through a double, so 1e3 is accepted as 1000 while 2.5 is refused. The limit below
        // is checked before the cast to int.
        if (!ParseDouble(a[0], n) || n < 0 || n != std::floor(n)) return "frames needs a whole number";
        if (n > kMaxFrames)
            return AtMost("frames takes", kMaxFrames, "one simulated hour at 60 a second", a[0]);
        harness_->StepFrames(static_cast<int>(n));
        return std::nullopt;
    });
    AddCommand("wait", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 1, 1)) return e;
        double s = 0;
        if (!ParseDouble(a[0], s) || s < 0) return "wait needs seconds";
        if (s > kMaxWaitSeconds)
            return AtMost("wait takes", kMaxWaitSeconds, "seconds, one simulated hour", a[0]);
        // Rounds to the nearest frame at 60 a second: 0.5 gives 30 frames, 0.01 gives 1 and 0.005
        // gives none.
        harness_->StepFrames(static_cast<int>(std::llround(s * 60.0)));
        return std::nullopt;
    });
    AddCommand("away", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 1, 1)) return e;
        double s = 0;
        if (!ParseDouble(a[0], s) || s < 0) return "away needs seconds";
        if (s > kMaxAwaySeconds) return AtMost("away takes", kMaxAwaySeconds, "seconds, ten years", a[0]);
        // Unlike `restart`, this leaves the pending store edits waiting.
        harness_->Away(s);
        return std::nullopt;
    });
    AddCommand("restart", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 0, 1)) return e;
        double s = 0;
        // The argument is optional; without it s stays 0 and no time passes between the two runs.
        if (!a.empty() && (!ParseDouble(a[0], s) || s < 0)) return "restart takes seconds away";
        if (s > kMaxAwaySeconds)
            return AtMost("restart takes", kMaxAwaySeconds, "seconds away, ten years", a[0]);
        Restart(s);
        return std::nullopt;
    });
    AddCommand("set", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 2, 2)) return e;
        // "store." is six characters long, so a length of six or less means that the key is empty.
        if (!a[0].starts_with("store.") || a[0].size() <= 6) return "set takes store.KEY VALUE";
        std::string key = a[0].substr(6);
        nlohmann::json v = ParseScriptValue(a[1]);
        // Integers must fit because WriteStoreValue narrows them to int: 2147483647 passes and
        // 2147483648 is refused. Booleans and null have no stored type here and are turned away.
        if (v.is_number_integer()) {
            long long i = v.get<long long>();
            if (i < INT32_MIN || i > INT32_MAX) return "the integer does not fit 32 bits";
        } else if (!v.is_number() && !v.is_string()) {
            return "set takes an integer, a number with a point or a \"text\"";
        }
        WriteStoreValue(key, v);
        harness_->Store().Flush(true);
        // Written now for the running game and remembered for Restart, which writes it again after
        // the game's save at quit. Repeated edits of one key are replayed in order, so the last
        // one wins.
        pendingEdits_.emplace_back(key, v);
        return std::nullopt;
    });

    AddCommand("tap", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 1, 1)) return e;
        if (auto err = harness_->Tap(a[0])) return err;
        // One frame passes before the next script line, so that line sees the game after it has
        // had a chance to handle the tap.
        harness_->StepFrame();
        return std::nullopt;
    });
    AddCommand("press", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 1, 1)) return e;
        std::string msg;
        auto p = engine::UiPressPoint(harness_->GetScene(), a[0], &msg);
        if (!p) return msg;
        // The pointer stays down across the following lines until a `release`, so a script can
        // hold a button for a number of frames.
        harness_->PointerDown(*p);
        harness_->StepFrame();
        return std::nullopt;
    });
    AddCommand("release", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 0, 1)) return e;
        // Without a name the pointer is let go where it is; with one it first moves to the centre
        // of that object.
        engine::Vec2 at = harness_->GetEngine().System<engine::Input>().PointerPosition();
        if (!a.empty()) {
            std::string msg;
            engine::SceneObject* o = engine::UiFind(harness_->GetScene(), a[0], &msg);
            if (!o) return msg;
            auto c = engine::UiScreenCenter(*o);
            if (!c) return "'" + a[0] + "' is not on a canvas";
            at = *c;
        }
        harness_->PointerMove(at);
        harness_->PointerUp(at);
        harness_->StepFrame();
        return std::nullopt;
    });
    AddCommand("drag", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 2, 2)) return e;
        std::string msg;
        auto from = engine::UiPressPoint(harness_->GetScene(), a[0], &msg);
        if (!from) return msg;
        engine::SceneObject* target = engine::UiFind(harness_->GetScene(), a[1], &msg);
        if (!target) return msg;
        // The end point is fixed before the press, so the drag does not follow a target that moves
        // meanwhile.
        auto to = engine::UiScreenCenter(*target);
        if (!to) return "'" + a[1] + "' is not on a canvas";
        harness_->PointerDown(*from);
        harness_->StepFrame();
        // Ten equal moves, one frame each, let the game see a path and not a jump; step 5 is
        // halfway. With the press and the release the whole drag takes 12 frames.
        for (int i = 1; i <= 10; ++i) {
            harness_->PointerMove(*from + (*to - *from) * (static_cast<float>(i) / 10.0f));
            harness_->StepFrame();
        }
        harness_->PointerUp(*to);
        harness_->StepFrame();
        return std::nullopt;
    });
    AddCommand("back", [this, count](const auto& a) -> std::optional<std::string> {
        if (auto e = count(a, 0, 0)) return e;
        harness_->PressBackKey();
        harness_->StepFrame();
        return std::nullopt;
    });

    AddQuery("ui.", [this](const std::string& rest) -> std::optional<nlohmann::json> {
        // Splits at the last dot, so the object's name may hold dots itself:
        // `ui.Panel.Button.visible` asks for `visible` of `Panel.Button`.
        auto dot = rest.rfind('.');
        if (dot == std::string::npos) return std::nullopt;
        std::string name = rest.substr(0, dot), what = rest.substr(dot + 1);
        engine::SceneObject* o = engine::UiFind(harness_->GetScene(), name);
        // The second search runs only when the first finds nothing, so the first one's match takes
        // precedence.
        if (!o) o = engine::UiFindAny(harness_->GetScene(), name);
        // A missing object is simply not visible, so a script can expect false whether the object
        // is hidden or gone. The other properties give null for it, not an unknown query.
        if (what == "visible") return o && engine::UiIsVisible(*o);
        if (!o) return nullptr;
        if (what == "interactable") return engine::UiIsInteractable(*o);
        if (what == "text") {
            // The object's own text comes before that of a child, such as the label inside a
            // button.
            if (auto* t = o->GetComponent<engine::Text>()) return t->text;
            if (auto* t = o->GetComponentInChildren<engine::Text>(true)) return t->text;
            return nullptr;
        }
        return std::nullopt;
    });
    AddQuery("store.", [this](const std::string& key) -> std::optional<nlohmann::json> {
        return StoreValueJson(harness_->Store(), key);
    });
    AddQuery("time.", [this](const std::string& what) -> std::optional<nlohmann::json> {
        auto& t = harness_->GetEngine().TimeData();
        if (what == "scale") return t.timeScale;
        if (what == "game") return t.gameTime;
        if (what == "frame") return t.frameCount;
        return std::nullopt;
    });
    AddQuery("scene", [this](const std::string& rest) -> std::optional<nlohmann::json> {
        // The prefix has no dot, so it also matches longer words such as `scenery`; those are
        // rejected here.
        if (!rest.empty()) return std::nullopt;
        return harness_->GetEngine().ActiveSceneName();
    });

    AddDumpSection("store", [this] {
        nlohmann::json j = nlohmann::json::object();
        auto& store = harness_->Store();
        for (auto& k : store.Keys())
            j[k] = StoreValueJson(store, k);
        return j;
    });
    AddDumpSection("time", [this] {
        auto& t = harness_->GetEngine().TimeData();
        return nlohmann::json{{"game", t.gameTime},
                              {"scale", t.timeScale},
                              {"frame", t.frameCount},
                              {"physicsSteps", t.physicsSteps}};
    });
    AddDumpSection("scene", [this] { return nlohmann::json(harness_->GetEngine().ActiveSceneName()); });
}

// Chooses the stored type from the JSON type. The integer test must come first, because is_number
// is true for integers too and would store them as floats. The narrowing relies on the range check
// in `set`, and a value of another kind is ignored.
void ScriptRunner::WriteStoreValue(const std::string& key, const nlohmann::json& v) {
    auto& store = harness_->Store();
    if (v.is_number_integer()) {
        store.SetInt(key, static_cast<int>(v.get<long long>()));
    } else if (v.is_number()) {
        store.SetFloat(key, v.get<float>());
    } else if (v.is_string()) {
        store.SetText(key, v.get<std::string>());
    }
}

std::optional<nlohmann::json> ScriptRunner::Evaluate(const std::string& query) {
    // Longest matching prefix wins.
    const Query* best = nullptr;
    size_t bestLen = 0;
    for (auto& [prefix, q] : queries_) {
        // The query function gets only what follows its prefix: `time.scale` reaches the "time."
        // entry as "scale". No value means that nothing matched or the entry does not know the
        // rest; JSON null is a real answer.
        if (query.starts_with(prefix) && prefix.size() >= bestLen) {
            best = &q;
            bestLen = prefix.size();
        }
    }
    if (!best) return std::nullopt;
    return (*best)(query.substr(bestLen));
}

// Calls the section functions afresh, so the result shows the state at this moment. Needs a
// started harness, like the queries.
nlohmann::json ScriptRunner::Dump() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, fn] : dump_)
        j[name] = fn();
    return j;
}

std::string WithoutScriptComment(const std::string& line) {
    // A '#' inside quotes is text.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character, so a \" inside the text does not end it and expose a later
        // '#'. For example, set store.k "a#b" # note keeps everything before the second '#'.
        if (quoted && line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Runs one command for a caller in code and returns its error text, or nothing on success or an
// empty line. It goes straight to the command table: comments are not stripped, and get, expect
// and dump are known only to RunLine.
std::optional<std::string> ScriptRunner::Do(const std::string& line) {
    std::vector<std::string> words = SplitScriptLine(line);
    if (words.empty()) return std::nullopt;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return "unknown command '" + words[0] + "'";
    return it->second(std::vector<std::string>(words.begin() + 1, words.end()));
}

// Runs one line and returns kOk, kScriptError for a line that cannot be carried out, or
// kExpectFailed for a check that ran and was false. Results go to stdout and errors to stderr,
// headed by script name and line number. Empty and comment-only lines succeed without being
// echoed.
int ScriptRunner::RunLine(const std::string& raw, int lineNo, const std::string& scriptName) {
    const std::string line = WithoutScriptComment(raw);
    std::vector<std::string> words = SplitScriptLine(line);
    if (words.empty()) return kOk;
    const std::string where = scriptName + ":" + std::to_string(lineNo) + ": ";
    const std::string cmd = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (options_.echo) std::printf("> %s\n", line.c_str());

    if (cmd == "get") {
        if (args.size() != 1) {
            std::fprintf(stderr, "%sget takes one query\n", where.c_str());
            return kScriptError;
        }
        auto v = Evaluate(args[0]);
        // Tests for a missing value, not for null: a query that answers null is printed as such.
        if (!v) {
            std::fprintf(stderr, "%sunknown query '%s'\n", where.c_str(), args[0].c_str());
            return kScriptError;
        }
        std::printf("%s = %s\n", args[0].c_str(), PrintableJson(*v).c_str());
        return kOk;
    }
    if (cmd == "expect") {
        if (args.size() != 3) {
            std::fprintf(stderr, "%sexpect takes QUERY OP VALUE\n", where.c_str());
            return kScriptError;
        }
        auto v = Evaluate(args[0]);
        if (!v) {
            std::fprintf(stderr, "%sunknown query '%s'\n", where.c_str(), args[0].c_str());
            return kScriptError;
        }
        nlohmann::json want = ParseScriptValue(args[2]);
        // The query is read once, with no waiting, so a script must step the frames it needs
        // before the check.
        auto ok = CompareScriptValues(*v, args[1], want);
        if (!ok) {
            std::fprintf(stderr, "%sunknown operator '%s'\n", where.c_str(), args[1].c_str());
            return kScriptError;
        }
        if (!*ok) {
            std::fprintf(stderr, "%sexpect failed: %s is %s, not %s %s\n", where.c_str(), args[0].c_str(),
                         PrintableJson(*v).c_str(), args[1].c_str(), PrintableJson(want).c_str());
            std::fprintf(stderr, "  %s\n", raw.c_str());
            return kExpectFailed;
        }
        return kOk;
    }
    if (cmd == "dump") {
        std::printf("%s\n", PrintableJson(Dump(), 2).c_str());
        return kOk;
    }
    auto it = commands_.find(cmd);
    if (it == commands_.end()) {
        std::fprintf(stderr, "%sunknown command '%s'\n", where.c_str(), cmd.c_str());
        return kScriptError;
    }
    // A returned text is the error; an empty optional means success.
    if (auto err = it->second(args)) {
        std::fprintf(stderr, "%s%s: %s\n", where.c_str(), cmd.c_str(), err->c_str());
        return kScriptError;
    }
    return kOk;
}

// Starts the game unless Start has already run, then stops at the first line that does not return
// kOk and passes its code on.
int ScriptRunner::Run(std::istream& script, const std::string& scriptName) {
    if (!harness_) Start();
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        // getline leaves the '\r' of a Windows line ending, which would otherwise become part of
        // the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int rc = RunLine(line, lineNo, scriptName);
        if (rc != kOk) {
            // The game is closed on failure as well as at the end of the script.
            harness_->Quit();
            return rc;
        }
    }
    harness_->Quit();
    return kOk;
}
