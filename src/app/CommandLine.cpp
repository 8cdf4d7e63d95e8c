/*
 * Checks a program's arguments and reads its files, turning failures into messages a person can
 * act on. Parse looks for an unknown subcommand first, then lets CLI11 parse, and sends what
 * either finds wrong through Refuse. ReadFile stands apart: it prints nothing and leaves the
 * reason to its caller.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace command_line {

namespace {

// CLI11 checks that a subcommand was given before it looks at the words it did not take, so an
// unknown subcommand would only read as "A subcommand is required".
std::optional<std::string> UnknownSubcommand(CLI::App& app, int argc, char** argv) {
    // The filter that accepts everything lists the declared subcommands; without a filter CLI11
    // returns only those the parse has chosen, and nothing is parsed yet.
    const std::vector<CLI::App*> subcommands = app.get_subcommands([](CLI::App*) { return true; });
    // A first word starting with '-' is an option, so CLI11 judges it.
    if (subcommands.empty() || argc < 2 || argv[1][0] == '-') return std::nullopt;
    std::string names;
    for (const CLI::App* sub : subcommands) {
        if (sub->check_name(argv[1])) return std::nullopt;
        names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    return "unknown subcommand '" + std::string(argv[1]) + "' (the subcommands are " + names + ")";
}

// "brawlmore-sim run" when the words so far chose that subcommand: its --help lists the options.
std::string CommandOf(const CLI::App& app, const std::string& program) {
    std::string command = program;
    // Follows the chosen subcommand down level by level, and stops at the program's name alone
    // when none was chosen.
    for (const CLI::App* at = &app; !at->get_subcommands().empty();) {
        at = at->get_subcommands().front();
        command += " " + at->get_name();
    }
    return command;
}

int Refuse(const std::string& program, const std::string& command, const std::string& what) {
    std::cerr << program << ": " << what << "\n" << program << ": see " << command << " --help\n";
    return kBadInput;
}

} // namespace

std::optional<int> Parse(CLI::App& app, int argc, char** argv, const std::string& program) {
    if (auto unknown = UnknownSubcommand(app, argc, argv)) return Refuse(program, program, *unknown);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const std::string name = e.get_name();
        // Help arrives as an exception with exit code 0, and a callback ends the program by
        // throwing RuntimeError with its own code; neither is bad input.
        if (e.get_exit_code() == 0 || name == "RuntimeError") return app.exit(e);
        return Refuse(program, CommandOf(app, program), e.what());
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux fopen can open a folder for reading and only the read fails, so folders are caught
    // here. A missing path gives false and gets its reason from fopen.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a folder, not a file";
        return std::nullopt;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    // fread returns 0 both at the end and on an error; errno is kept before fclose can change it.
    const bool failed = std::ferror(file);
    const int why = errno;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path + ": " + std::strerror(why);
        return std::nullopt;
    }
    return text;
}

} // namespace command_line
