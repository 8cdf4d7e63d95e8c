#pragma once
// The folder a program keeps the player's progress in (--data-dir, or the game's default), checked
// before the game starts on it: a program stops with the reason rather than play on with nothing
// saved or over a save it must not touch.
#include <filesystem>
#include <optional>
#include <string>

namespace data_folder {

// The save's file name inside the folder.
inline constexpr const char* kSaveFile = "save.db";

// Makes the folder when it is missing. The reason to stop, naming the path: it is a file or cannot be
// made, or its save was written by a newer version of the game. A read-only folder is no reason: the
// save is then read and played, and the store says that progress will not be saved.
std::optional<std::string> Prepare(const std::filesystem::path& folder);

} // namespace data_folder
