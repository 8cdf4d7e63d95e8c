/*
 * Keeps one temporary folder for the whole process, deleted with its contents at exit, and clears
 * the in-memory log between inputs.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "engine/platform/Log.h"

namespace fuzz {

namespace {
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds
        // the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "brawlmore-fuzz-XXXXXX").string();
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

void ForgetLog() {
    engine::Log::ClearLines();
}

} // namespace fuzz
