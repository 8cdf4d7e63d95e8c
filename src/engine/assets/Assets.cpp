/*
 * Finds the assets folder and turns asset names into paths and file contents. A name is checked as
 * plain text before it is joined to the root, and a refused name or unreadable file comes back as
 * a failed Result with a message. The root is searched for on first use and then kept behind a
 * mutex; giving SetRoot an empty path drops it, so the next Root call searches again.
 */
#include "engine/assets/Assets.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#ifndef BRAWLMORE_SOURCE_ASSETS
#define BRAWLMORE_SOURCE_ASSETS "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
std::optional<fs::path> g_root;

// The error_code overload makes a path that cannot be examined count as no folder instead of
// throwing.
bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

std::string Quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// Returns the reason for refusing the name, or nullopt when it is acceptable.
std::optional<std::string> RefuseName(std::string_view name) {
    if (name.empty()) return "an empty asset name";
    if (name.front() == '/') return "asset name " + Quoted(name) + " is absolute";
    if (name.find('\\') != std::string_view::npos) return "asset name " + Quoted(name) + " holds a backslash";
    // A NUL would end the C string given to fopen early and open a different path from the one
    // checked.
    if (name.find('\0') != std::string_view::npos) return "asset name holds a NUL character";
    size_t start = 0;
    // The <= matters for a trailing slash: in "units/" the second round starts at 6, equal to the
    // size, and finds an empty part, which is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return "asset name " + Quoted(name) + " must name a file inside the assets folder";
        start = slash + 1;
    }
    return std::nullopt;
}
} // namespace

fs::path Assets::FindRoot() {
    if (const char* env = std::getenv("BRAWLMORE_ASSETS"); env != nullptr && *env != '\0')
        return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (int level = 0; level <= 3 && !dir.empty(); ++level) {
            if (IsDirectory(dir / "assets")) return dir / "assets";
            // The filesystem root is its own parent, so climbing further would only repeat the
            // same check.
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return fs::path(BRAWLMORE_SOURCE_ASSETS);
}

std::string Assets::RootProblem() {
    const fs::path root = Root();
    if (IsDirectory(root)) return {};
    const char* env = std::getenv("BRAWLMORE_ASSETS");
    if (env != nullptr && *env != '\0')
        return "the assets folder " + root.string() + " (BRAWLMORE_ASSETS) is not a folder";
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return "no assets folder: none beside " + (ec ? std::string("the program") : exe.parent_path().string()) +
           " or up to three folders above it, nor at " + root.string() +
           "; set BRAWLMORE_ASSETS to the game's assets folder";
}

fs::path Assets::Root() {
    std::lock_guard lock(g_mutex);
    // The search runs with the mutex held, so FindRoot must not call Root or SetRoot, which would
    // lock it again.
    if (!g_root) g_root = FindRoot();
    return *g_root;
}

void Assets::SetRoot(fs::path root) {
    std::lock_guard lock(g_mutex);
    if (root.empty()) {
        g_root.reset();
    } else {
        g_root = std::move(root);
    }
}

Result<fs::path> Assets::PathOf(std::string_view name) {
    if (auto refusal = RefuseName(name)) return Fail("assets: " + *refusal);
    std::string relative(name);
    if (relative.find('/') == std::string::npos) relative = "levels/" + relative;
    constexpr std::string_view kExtension = ".json";
    // The length test must come first: for "a/b" the subtraction 3 - 5 would wrap round and
    // compare would throw.
    if (relative.size() < kExtension.size() ||
        relative.compare(relative.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        relative += kExtension;
    return Root() / relative;
}

Result<std::string> Assets::ReadText(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return Fail(path.error());
    return ReadFile(path.value());
}

Result<std::string> Assets::ReadFile(const fs::path& path) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return Fail(path.string() + ": cannot open: " + std::strerror(errno));
    std::string text;
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file.get())) > 0)
        text.append(buf, n);
    // fread returns 0 both at the end and on an error; only this check keeps a partly read file
    // from passing as complete.
    if (std::ferror(file.get())) return Fail(path.string() + ": cannot read: " + std::strerror(errno));
    return text;
}

} // namespace engine
