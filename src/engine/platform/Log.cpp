/*
 * Records log lines in memory and writes some of them to stderr, with all state in file-level
 * variables behind g_mutex. Write stores the text first and decides on printing afterwards.
 * Warnings and errors also enter a short separate queue with a running total, from which
 * ProblemsSince serves readers that each hold their own cursor.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
bool g_enabled = true;
bool g_echo = false;
std::vector<LogLine> g_lines;
std::deque<std::string> g_problems; // the latest warnings and errors
uint64_t g_problemCount = 0;
constexpr size_t kMaxProblems = 32;
constexpr size_t kMaxLines = 4096;

const char* Prefix(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    bool important = level == LogLevel::Warning || level == LogLevel::Error;
    bool suppressed = !important && !g_enabled;
    // Drops the oldest 2048 lines at once, so the costly shift of the vector does not happen on
    // each write after it fills.
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text), suppressed});
    if (important) {
        g_problems.emplace_back(text);
        if (g_problems.size() > kMaxProblems) g_problems.pop_front();
        ++g_problemCount;
    }
    if (important || (!suppressed && g_echo)) {
        // The precision bounds the output because a string_view need not end in a null character.
        std::fprintf(stderr, "brawlmore: %s: %.*s\n", Prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_enabled = enabled;
}
bool Log::Enabled() {
    std::lock_guard lock(g_mutex);
    return g_enabled;
}
void Log::SetEcho(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}
std::vector<LogLine> Log::Lines() {
    std::lock_guard lock(g_mutex);
    return g_lines;
}
std::vector<std::string> Log::ProblemsSince(uint64_t& cursor) {
    std::lock_guard lock(g_mutex);
    std::vector<std::string> out;
    // The number of the oldest problem still held. With 40 written and 32 kept, first is 8: a
    // cursor of 5 starts at 8 and misses three, while a cursor of 39 gets just the last one.
    uint64_t first = g_problemCount - g_problems.size();
    for (uint64_t i = std::max(cursor, first); i < g_problemCount; ++i)
        out.push_back(g_problems[i - first]);
    cursor = g_problemCount;
    return out;
}

void Log::ClearLines() {
    std::lock_guard lock(g_mutex);
    // The problem queue and its total stay, so cursors held by readers remain valid.
    g_lines.clear();
}

} // namespace engine
