/*
 * Holds the process-wide app identifier, version and store link base. The identifier and link base
 * can be replaced at run time and put back by Reset, while the version is fixed at build time.
 * Nothing here locks, so setters must not run alongside other calls.
 */
#include "engine/platform/AppInfo.h"

#ifndef BRAWLMORE_VERSION
#define BRAWLMORE_VERSION "0.0.0"
#endif

namespace engine {

namespace {
constexpr const char* kDefaultIdentifier = "com.brawlmore.game";
constexpr const char* kDefaultStoreLinkBase = "https://play.brawlmore.example/store/apps/details?id=";

// A function-local static is built on first use, so other static initialisers can call it whatever
// their order.
std::string& IdentifierSetting() {
    static std::string value = kDefaultIdentifier;
    return value;
}
std::string& StoreLinkBaseSetting() {
    static std::string value = kDefaultStoreLinkBase;
    return value;
}
} // namespace

const std::string& AppInfo::Identifier() {
    return IdentifierSetting();
}
void AppInfo::SetIdentifier(std::string identifier) {
    IdentifierSetting() = std::move(identifier);
}

const std::string& AppInfo::Version() {
    static const std::string version = BRAWLMORE_VERSION;
    return version;
}

const std::string& AppInfo::StoreLinkBase() {
    return StoreLinkBaseSetting();
}
void AppInfo::SetStoreLinkBase(std::string base) {
    StoreLinkBaseSetting() = std::move(base);
}
// Plain concatenation without escaping: the base must already end where the identifier belongs, as
// the default does with "id=".
std::string AppInfo::StoreLink() {
    return StoreLinkBase() + Identifier();
}

void AppInfo::Reset() {
    IdentifierSetting() = kDefaultIdentifier;
    StoreLinkBaseSetting() = kDefaultStoreLinkBase;
}

} // namespace engine
