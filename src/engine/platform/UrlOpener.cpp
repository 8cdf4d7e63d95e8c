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

namespace {

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// host[:port]: a host name of letters, digits, '-' and '.' (not starting or ending with a dot or a
// hyphen), then an optional port of 1 to 5 digits. No user information ('@'), nothing else.
bool IsPlainAuthority(std::string_view authority) {
    std::string_view host = authority;
    if (auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (c < '0' || c > '9') return false;
    }
    if (host.empty()) return false;
    for (char c : host)
        if (!IsHostChar(c)) return false;
    auto edge = [](char c) { return c == '.' || c == '-'; };
    return !edge(host.front()) && !edge(host.back());
}

} // namespace

bool IsOpenableUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    // The authority runs to the first '/', '?' or '#'.
    std::string_view rest = url.substr(kScheme.size());
    return IsPlainAuthority(rest.substr(0, rest.find_first_of("/?#")));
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
