#pragma once
// What the programs tell a person who typed something they do not take: an unknown subcommand or
// option, a bad value, a file that cannot be read. Each names the thing and the programs exit 2.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace command_line {

// The exit code of a command line a program refuses, and of a script that cannot be read.
constexpr int kBadInput = 2;

// Parses as CLI11_PARSE does, but refuses bad input with "PROGRAM: what is wrong" and a pointer to
// --help, exit 2 (CLI11's own codes are 100 and up). Help and a callback's own exit code are kept.
// Nothing when the program goes on.
std::optional<int> Parse(CLI::App& app, int argc, char** argv, const std::string& program);

// The whole file, or why not in `error` ("cannot read FILE: No such file or directory").
std::optional<std::string> ReadFile(const std::string& path, std::string& error);

} // namespace command_line
