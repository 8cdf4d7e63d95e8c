// Crash consistency in real play: the bot plays on a save on disk and is killed with SIGKILL at
// seeded moments of its merges, purchases, box openings, wheel spins and battles. After every kill
// the save is reopened and must pass SQLite's integrity check, open without a damage message and
// hold exactly the progress of the last or the second-last line of the commit journal (a kill
// between a line and its commit leaves the one before). The journal's lines are also checked for
// half-done moves: a merge or an equip that changes the inventory's weight, a payment with nothing
// to show for it. The next run plays on from the reopened save; after a run that ended by itself
// (the last level won, or a level lost ten times) a new game starts.
//
// crash_consistency SIM WORKDIR [KILLS] [SEED]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommitJournal.h"
#include "engine/store/KeyValueStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<std::string> kKinds = {"merge", "purchase", "box", "wheel", "battle"};
constexpr double kRunLimitSeconds = 120; // a run that never reaches its moment is killed anyway

int failures = 0;

void Fail(const std::string& what) {
    ++failures;
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole lines of the journal; a torn last line (the kill landed inside its write) is cut off,
// as it was never followed by its commit.
std::vector<json> ReadJournal(const fs::path& file) {
    std::string text = ReadFile(file);
    const size_t end = text.rfind('\n');
    const size_t whole = end == std::string::npos ? 0 : end + 1;
    if (whole != text.size()) fs::resize_file(file, whole);
    std::vector<json> lines;
    std::istringstream in(text.substr(0, whole));
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

void AppendLine(const fs::path& file, const json& line) {
    std::ofstream(file, std::ios::app) << line.dump() << "\n";
}

std::vector<std::string> IntegrityCheck(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("cannot open: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("cannot check: ") + sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Each item counts 2^level of its id: a merge (two of level L into one of L+1) and a move keep it.
std::map<int, long long> Weight(const json& values) {
    std::map<int, long long> weight;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& key = it.key();
        if (!key.starts_with("ID_Inve")) continue;
        const int id = it.value().get<int>();
        if (id < 0) continue;
        const std::string lv = "Lv_Inve" + key.substr(7);
        const int level = values.contains(lv) ? values[lv].get<int>() : 0;
        weight[id] += 1LL << std::min(std::max(level, 0), 40);
    }
    return weight;
}

int Balance(const json& values, const char* key) {
    return values.contains(key) ? values[key].get<int>() : 0;
}

// What a line holds besides the balances: a payment must change some of it.
json Goods(json values) {
    for (const char* key : {"gold", "gem", "Gem"})
        values.erase(key);
    return values;
}

// Half-done moves between two consecutive commits of one run.
void CheckStep(const json& before, const json& after, size_t lineNo) {
    const std::string activity = after["activity"].get<std::string>();
    const json& a = before["values"];
    const json& b = after["values"];
    const std::string at = "journal line " + std::to_string(lineNo) + " (" + activity + ")";
    if ((activity == "merge" || activity == "equip") && Weight(a) != Weight(b))
        Fail(at + ": the inventory changed by more than a merge or a move:\n  " + a.dump() + "\n  " +
             b.dump());
    // In battle gems may buy reinforcements, which are not kept.
    if (activity == "battle") return;
    const bool paid = Balance(b, "gold") < Balance(a, "gold") || Balance(b, "gem") < Balance(a, "gem");
    if (paid && Goods(a) == Goods(b))
        Fail(at + ": a balance went down with nothing in return:\n  " + a.dump() + "\n  " + b.dump());
}

struct Run {
    pid_t pid = -1;
    bool killed = false;
    std::string kind; // the activity the kill was aimed at
};

pid_t Spawn(const std::string& sim, const fs::path& work, uint64_t seed, const fs::path& log) {
    std::vector<std::string> args = {sim,           "autoplay",
                                     "--levels",    "1-60",
                                     "--game-seed", std::to_string(seed),
                                     "--game-out",  (work / "game.json").string(),
                                     "--data-dir",  (work / "save").string(),
                                     "--keep-save"};
    std::vector<char*> argv;
    for (auto& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (const int rc = posix_spawn(&pid, sim.c_str(), &fa, nullptr, argv.data(), environ); rc != 0) {
        Fail("cannot start " + sim + ": " + std::strerror(rc));
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Follows the journal while the game plays and, once `skip` lines have gone by (so that runs get
// further than their first minutes), kills it right after the nth line of `kind`, plus a few
// microseconds, so that kills land before, inside and after the commit that follows.
Run PlayUntilKill(const std::string& sim, const fs::path& work, const fs::path& journal, uint64_t seed,
                  const std::string& kind, int skip, int nth, int delayUs, const fs::path& log) {
    Run run;
    run.kind = kind;
    const int in = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(in, journal.c_str(), IN_MODIFY);
    std::ifstream follow(journal, std::ios::binary);
    follow.seekg(0, std::ios::end);
    run.pid = Spawn(sim, work, seed, log);
    if (run.pid < 0) {
        close(in);
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string partial;
    int seen = 0;
    while (true) {
        pollfd p{in, POLLIN, 0};
        poll(&p, 1, 100);
        if (p.revents & POLLIN) {
            char buf[4096];
            [[maybe_unused]] ssize_t n = read(in, buf, sizeof buf);
        }
        follow.clear();
        for (std::string chunk; std::getline(follow, chunk);) {
            if (follow.eof()) { // no newline yet: the rest of this line comes later
                partial += chunk;
                break;
            }
            std::string line = partial + chunk;
            partial.clear();
            json j = json::parse(line, nullptr, false);
            if (--skip >= 0) continue;
            if (j.is_object() && j.value("activity", "") == kind && ++seen == nth) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
                while (std::chrono::steady_clock::now() < until) {
                }
                kill(run.pid, SIGKILL);
                run.killed = true;
                break;
            }
        }
        if (run.killed) break;
        int status = 0;
        if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                Fail("the game ended on its own with status " + std::to_string(status) + " (see " +
                     log.string() + ")");
            run.pid = -1;
            break;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            kRunLimitSeconds) {
            kill(run.pid, SIGKILL);
            run.killed = true;
            run.kind = "late";
            break;
        }
    }
    if (run.pid > 0) waitpid(run.pid, nullptr, 0);
    close(in);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash_consistency SIM WORKDIR [KILLS] [SEED]\n");
        return 2;
    }

    // A folder of its own: two runs of the suite in one build folder must not share a journal.
    const fs::path work = fs::path(argv[2]) / ("run-" + std::to_string(getpid()));
    const int kills = argc > 3 ? std::atoi(argv[3]) : 100;
    const uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
    fs::remove_all(work);
    fs::create_directories(work / "save");
    const fs::path journal = work / "journal";
    const fs::path save = work / "save" / "save.db";
    std::ofstream(journal).close();
    // One copy for every run: the same game throughout even if the build relinks it meanwhile.
    const std::string sim = (work / "brawlmore-sim").string();
    fs::copy_file(argv[1], sim);
    setenv("BRAWLMORE_COMMIT_JOURNAL", journal.c_str(), 1);

    std::mt19937_64 rng(seed);
    std::map<std::string, int> byKind;
    int done = 0, runs = 0, atLast = 0, atSecondLast = 0, ended = 0;
    int games = 1, highest = 0;
    size_t checkedLines = 0;
    const auto began = std::chrono::steady_clock::now();
    while (done < kills && runs < 3 * kills && failures == 0) {
        const std::string kind = kKinds[static_cast<size_t>(runs) % kKinds.size()];
        const int skip = static_cast<int>(rng() % 16);
        const int nth = 1 + static_cast<int>(rng() % 3);
        const int delayUs = static_cast<int>(rng() % 2000);
        const fs::path log = work / ("run-" + std::to_string(runs) + ".log");
        Run run = PlayUntilKill(sim, work, journal, seed * 1000 + static_cast<uint64_t>(runs), kind, skip,
                                nth, delayUs, log);
        ++runs;
        if (run.killed) {
            ++done;
            ++byKind[run.kind];
        } else {
            ++ended;
        }
        const std::string context = "run " + std::to_string(runs) + " (" + run.kind + " " +
                                    std::to_string(nth) + " after " + std::to_string(skip) + ", +" +
                                    std::to_string(delayUs) + " us)";
        const std::string out = ReadFile(log);
        if (out.find("damaged") != std::string::npos)
            Fail(context + ": the game said its save was damaged:\n" + out);

        const std::vector<json> lines = ReadJournal(journal);
        if (!fs::exists(save)) {
            // Only a new game killed before its store was created has no file.
            if (lines.empty() || !lines.back()["values"].empty()) Fail(context + ": the save is gone");
            continue;
        }
        const std::vector<std::string> check = IntegrityCheck(save);
        if (check != std::vector<std::string>{"ok"}) {
            std::string rows;
            for (const auto& r : check)
                rows += "\n  " + r;
            Fail(context + ": the integrity check failed:" + rows);
            break;
        }
        std::string message;
        json reopened;
        {
            auto store = engine::KeyValueStore::Open(save, &message);
            reopened = commit_journal::Progress(*store);
        }
        if (!message.empty()) Fail(context + ": reopening the save said: " + message);

        for (size_t i = std::max<size_t>(checkedLines, 1); i < lines.size(); ++i)
            if (lines[i]["pid"] == lines[i - 1]["pid"]) CheckStep(lines[i - 1], lines[i], i + 1);
        checkedLines = lines.size();
        const size_t n = lines.size();
        if (n >= 1 && lines[n - 1]["values"] == reopened) {
            ++atLast;
        } else if (n >= 2 && lines[n - 2]["values"] == reopened) {
            ++atSecondLast;
        } else {
            Fail(context + ": the reopened save is no committed state:\n  reopened " + reopened.dump() +
                 (n >= 1 ? "\n  last     " + lines[n - 1].dump() : "") +
                 (n >= 2 ? "\n  before   " + lines[n - 2].dump() : ""));
        }
        // The next run starts from what was reopened, so that is the journal's latest state.
        AppendLine(journal, {{"activity", "reopened"}, {"pid", 0}, {"values", reopened}});
        highest = std::max(highest, Balance(reopened, "level"));
        if (!run.killed) {
            std::printf("run %d ended by itself at level %d\n", runs, Balance(reopened, "level"));
            // The bot won the last level or gave up on one: a new game, so that kills keep finding play.
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(save.string() + suffix);
            AppendLine(journal, {{"activity", "new game"}, {"pid", 0}, {"values", json::object()}});
            ++games;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d kills in %d runs (%d ended by themselves), %.1f s; %d game%s, level %d reached\n", done,
                runs, ended, seconds, games, games == 1 ? "" : "s", highest);
    std::printf("kills by activity:");
    for (const auto& [k, v] : byKind)
        std::printf(" %s %d", k.c_str(), v);
    std::printf(
        "\nreopened at the last line %d times, at the one before (killed before its commit) %d times\n",
        atLast, atSecondLast);
    std::printf("%zu journal lines checked\n", checkedLines);
    if (done < kills) Fail("only " + std::to_string(done) + " kills of " + std::to_string(kills));
    if (failures > 0) {
        std::fprintf(stderr, "the save, the journal and each run's output are kept in %s\n", work.c_str());
        return 1;
    }
    fs::remove_all(work);
    return 0;
}
