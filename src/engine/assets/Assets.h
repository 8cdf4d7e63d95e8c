#pragma once
// The packaged, read-only assets folder and text assets by name. The folder is, in this order:
// $BRAWLMORE_ASSETS; an `assets` folder beside the executable or up to three folders above it; the
// source tree's assets (BRAWLMORE_SOURCE_ASSETS).
#include "engine/assets/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    // Found once, then kept until SetRoot.
    static std::filesystem::path Root();
    // Tests and tools; an empty path searches again.
    static void SetRoot(std::filesystem::path root);
    // The search, done now; a set BRAWLMORE_ASSETS is taken as it is, even when it does not exist.
    static std::filesystem::path FindRoot();
    // Why Root() is no folder of assets, naming where it was looked for; empty when it is one.
    static std::string RootProblem();

    // "12" -> levels/12.json; "UnitDatas/CharacterVideoClaim" -> UnitDatas/CharacterVideoClaim.json
    // (".json" is not added twice). A name may not be empty, absolute, hold a backslash or a ".", ".." or
    // empty folder: it never leaves the root.
    static Result<std::filesystem::path> PathOf(std::string_view name);
    // The file's bytes; the error names the full path.
    static Result<std::string> ReadText(std::string_view name);
    static Result<std::string> ReadFile(const std::filesystem::path& path);
};

} // namespace engine
