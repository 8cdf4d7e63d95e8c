/*
 * Readies the save folder in order: rejects a path that is not a folder, creates a missing one,
 * then lets the store judge the save inside.
 */
#include "app/DataFolder.h"

#include <system_error>

#include "engine/store/KeyValueStore.h"

namespace data_folder {

namespace fs = std::filesystem;

std::optional<std::string> Prepare(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return "the data folder " + folder.string() + " is not a folder (it is a file); give a folder";
    // A status that could not be read also counts as not existing, so create_directories then
    // supplies the error.
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create the data folder " + folder.string() + ": " + ec.message();
    }
    return engine::KeyValueStore::Refusal(folder / kSaveFile);
}

} // namespace data_folder
