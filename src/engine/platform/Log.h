#pragma once
// The log. The game may switch debug output off; suppressed lines are still recorded
// (flagged) so tests can read them. Warnings and errors always reach stderr.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool suppressed;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The debug log switch: off silences Debug and Info.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Where Debug and Info go when enabled (default: off, so tests and the runner stay quiet).
    static void SetEcho(bool echo);

    static std::vector<LogLine> Lines();
    static void ClearLines();
    // Warnings and errors written after `cursor` (a count of them since start), oldest first, at
    // most the last 32; the cursor moves past them. A window shows them to the player.
    static std::vector<std::string> ProblemsSince(uint64_t& cursor);
};

} // namespace engine
