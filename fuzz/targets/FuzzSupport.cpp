/*
 * Gives the fuzz targets one temporary folder per process, with named subfolders emptied on
 * request, plus a start-up configuration and a way to clear the kept log. The folder is a
 * function-local static, made on first use and deleted at normal exit.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "engine/platform/Log.h"
#include "scenes/GameScenes.h"

namespace fuzz {

namespace {
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brawlmore-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern must be writable and afterwards
        // holds the real path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
} // namespace

const std::filesystem::path& ScratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

std::filesystem::path EmptyScratch(const std::string& name) {
    const std::filesystem::path dir = ScratchFolder() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

engine::EngineConfig GameOn(const std::filesystem::path& storePath) {
    engine::EngineConfig cfg;
    cfg.storePath = storePath;
    cfg.startScene = GameScenes::kGameScene;
    GameScenes::Register();
    return cfg;
}

void ForgetLog() {
    engine::Log::ClearLines();
}

} // namespace fuzz
