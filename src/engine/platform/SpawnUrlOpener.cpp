#include "engine/platform/SpawnUrlOpener.h"

#include "engine/platform/Log.h"

#include <cstring>

namespace engine {

SpawnUrlOpener::SpawnUrlOpener(std::string program) : program_(std::move(program)) {}

bool SpawnUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl: refused a link that is not a plain https URL");
        return false;
    }
    if (const int rc = children_.Spawn({program_, url}); rc != 0) {
        Log::Warning("OpenUrl: cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    return true;
}

size_t SpawnUrlOpener::ReapFinished() {
    return children_.ReapFinished();
}

void SpawnUrlOpener::WaitAll() {
    children_.WaitAll();
}

size_t SpawnUrlOpener::Spawned() const {
    return children_.Spawned();
}

} // namespace engine
