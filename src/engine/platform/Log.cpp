#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
bool g_enabled = true;
bool g_echo = false;
std::vector<LogLine> g_lines;
constexpr size_t kMaxLines = 4096;

const char* Prefix(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    bool important = level == LogLevel::Warning || level == LogLevel::Error;
    bool suppressed = !important && !g_enabled;
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text), suppressed});
    if (important || (!suppressed && g_echo)) {
        std::fprintf(stderr, "brawlmore: %s: %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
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
void Log::ClearLines() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

} // namespace engine
