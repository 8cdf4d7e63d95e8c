#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <random>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/StoreTestFolder.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTestFolder;

constexpr int kKeys = 8;
constexpr int kRounds = 20;
constexpr int kFullSyncEvery = 16; // so that some kills land inside a checkpoint

std::string KeyName(int i) {
    return "k" + std::to_string(i);
}

// The child: its own connection (never one inherited through fork), one flush per frame,
// then the frame number down the pipe once it is committed. Runs until killed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    std::string message;
    auto store = KeyValueStore::Open(file, &message);
    if (!store->IsPersistent() || !message.empty()) _exit(2);
    for (int64_t n = store->GetInt("frame") + 1;; ++n) {
        store->SetInt("frame", static_cast<int>(n));
        for (int i = 0; i < kKeys; ++i)
            store->SetInt(KeyName(i), static_cast<int>(n));
        if (!store->Flush(n % kFullSyncEvery == 0)) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// False at end of file.
bool ReadReport(int fd, int64_t& n) {
    char* out = reinterpret_cast<char*>(&n);
    size_t got = 0;
    while (got < sizeof n) {
        const ssize_t r = read(fd, out + got, sizeof n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// Kills and reaps the child however the test leaves.
struct Child {
    pid_t pid = -1;
    int status = 0;
    void KillAndReap() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
    }
    ~Child() { KillAndReap(); }
};

TEST(StoreCrash, HardKillAtRandomMomentsLosesNoCommittedFrame) {
    StoreTestFolder folder;
    const std::filesystem::path file = folder / "store.db";
    std::mt19937_64 rng(0x5eed'b4a1'1u);
    int64_t lastCommitted = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Child child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        const int reportsBeforeKill = 1 + static_cast<int>(rng() % 200);
        int64_t reported = -1;
        bool childAlive = true;
        for (int i = 0; i < reportsBeforeKill && childAlive; ++i)
            childAlive = ReadReport(fds[0], reported);
        child.KillAndReap();
        ASSERT_TRUE(childAlive) << "the writer stopped by itself, exit status " << child.status;
        EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL);
        // Frames committed between our last read and the kill.
        for (int64_t n; ReadReport(fds[0], n);)
            reported = n;
        close(fds[0]);
        ASSERT_GT(reported, lastCommitted) << "each round continues from the previous one";
        lastCommitted = reported;

        EXPECT_THAT(storetest::IntegrityReport(file), ::testing::ElementsAre("ok"));
        std::string message;
        auto store = KeyValueStore::Open(file, &message);
        EXPECT_EQ(message, "");
        ASSERT_TRUE(store->IsPersistent());
        const int frame = store->GetInt("frame", -1);
        // The child may have committed one more frame than it managed to report.
        EXPECT_GE(frame, reported);
        EXPECT_LE(frame, reported + 1);
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(store->GetInt(KeyName(i), -1), frame) << KeyName(i);
    }
}

} // namespace
