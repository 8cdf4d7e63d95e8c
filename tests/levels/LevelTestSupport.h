#pragma once
// Shared pieces of the level tests: a temporary folder, file helpers and the shipped assets.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "support/TempFolder.h"

namespace leveltest {

// A folder of its own under the system temp folder, removed afterwards.
using TempFolder = testsupport::TempFolder;

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The assets the game ships (BRAWLMORE_ASSETS under ctest), whatever root another test has set.
inline std::filesystem::path ShippedAssets() {
    return engine::Assets::FindRoot();
}

// A copy of the shipped assets to break.
inline void CopyShippedAssets(const std::filesystem::path& to) {
    std::filesystem::copy(ShippedAssets(), to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

} // namespace leveltest
