// How long a player waits for the first picture: the windowed game is started as a new process (SDL's
// offscreen video and dummy audio, a fresh data folder) and reports when its first frame was drawn,
// counted from the start of the process. The sound is made on a worker meanwhile and must not delay it.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The first-frame time the game printed, or a negative number when it printed none.
double RunOnce(const std::string& dataDir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> args = {BRAWLMORE_GAME_EXE, "--run-for", "0.3", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string key = "first frame ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    return std::atof(text.c_str() + at + key.size());
}

void BM_FirstFrameAfterStart(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brawlmore-startup-" + std::to_string(::getpid()));
    double worst = 0;
    for (auto _ : state) {
        // A new player each time: no save, as on a first start.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const double ms = RunOnce(dir.string());
        if (ms < 0) {
            state.SkipWithError("the game printed no first-frame time");
            break;
        }
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_ms"] = worst;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstFrameAfterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
