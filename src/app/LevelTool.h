#pragma once
// brawlmore-sim level ...: the level-authoring operations on a levels folder.
#include <CLI/CLI.hpp>

// Adds `level` with its subcommands; a failed command ends the program with exit code 1.
void AddLevelCommands(CLI::App& app);
