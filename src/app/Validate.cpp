/*
 * Runs LevelValidator over an assets folder and turns its report into printed lines and an exit
 * code, which the subcommand hands to CLI11 as an exception.
 */
#include "app/Validate.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "engine/assets/Assets.h"
#include "levels/LevelValidator.h"

int Validate(const std::filesystem::path& assetsDir) {
    // With an error_code, a path that cannot be examined counts as not a folder instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        std::fprintf(stderr, "brawlmore-sim validate: %s is not a folder\n", assetsDir.c_str());
        return 2;
    }
    LevelValidator::Report report = LevelValidator::Check(assetsDir);
    for (const auto& fault : report.faults)
        std::printf("%s\n", fault.c_str());
    // The last word is "clean", "1 fault" or, say, "3 faults". The text built for the count is a
    // temporary that lives until printf returns, so its c_str() is valid here.
    std::printf("%s: %d level files (maxLevel %d), %d configuration files: %s\n", assetsDir.c_str(),
                report.levelFiles, report.maxLevel, report.configFiles,
                report.Clean() ? "clean"
                               : (std::to_string(report.faults.size()) +
                                  (report.faults.size() == 1 ? " fault" : " faults"))
                                     .c_str());
    return report.Clean() ? 0 : 1;
}

void AddValidateCommand(CLI::App& app) {
    // Shared with the callback, because parsing fills it after this function has returned.
    auto dir = std::make_shared<std::string>();
    auto* validate = app.add_subcommand(
        "validate",
        "check every level map and configuration file of DIR; exit 0 when all are clean, 1 on any "
        "fault, 2 when DIR does not exist");
    validate->add_option("DIR", *dir, "assets folder (default: the game's assets)");
    validate->callback([dir] {
        // The default root is looked up when the command runs, not when it is registered.
        std::filesystem::path root = dir->empty() ? engine::Assets::Root() : std::filesystem::path(*dir);
        // Code 0 returns normally and lets main finish; 1 or 2 has to be thrown to become the exit
        // code.
        if (int code = Validate(root); code != 0) throw CLI::RuntimeError(code);
    });
}
