#pragma once
// brawlmore-sim validate [DIR]: every level map and configuration file of an assets folder checked,
// each fault printed as "FILE: member 'NAME': what is wrong".
#include <CLI/CLI.hpp>
#include <filesystem>

// 0 when every file is clean, 1 when any fault was found, 2 when the folder does not exist.
int Validate(const std::filesystem::path& assetsDir);

// Adds `validate [DIR]` (DIR defaults to the assets root); ends the program with Validate's code.
void AddValidateCommand(CLI::App& app);
