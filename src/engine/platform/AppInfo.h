#pragma once
// The application's identity, as the build and the platform describe it. Settings are made at start-up,
// before other threads run.
#include <string>

namespace engine {

class AppInfo {
public:
    // "com.brawlmore.game" unless set.
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);

    // The build's version (BRAWLMORE_VERSION), e.g. "0.1.0".
    static const std::string& Version();

    // The store's app-details link up to the identifier, a per-platform setting.
    static const std::string& StoreLinkBase();
    static void SetStoreLinkBase(std::string base);
    // StoreLinkBase() + Identifier().
    static std::string StoreLink();

    // Back to the defaults (tests).
    static void Reset();
};

} // namespace engine
