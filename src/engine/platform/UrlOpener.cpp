#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"
#include "engine/platform/SpawnUrlOpener.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<UrlOpener*> g_opener{nullptr};

UrlOpener& SpawningOpener() {
    static SpawnUrlOpener opener;
    return opener;
}
} // namespace

bool IsOpenableUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

void SetUrlOpener(UrlOpener* opener) {
    g_opener.store(opener, std::memory_order_release);
}

UrlOpener& CurrentUrlOpener() {
    UrlOpener* opener = g_opener.load(std::memory_order_acquire);
    return opener != nullptr ? *opener : SpawningOpener();
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl: refused a link that is not a plain https URL");
        return false;
    }
    return CurrentUrlOpener().Open(url);
}

} // namespace engine
