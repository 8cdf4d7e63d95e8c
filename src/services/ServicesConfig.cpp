/*
 * Checks the services' settings, supplies built-in ones and builds the store page link. Validate
 * returns the first problem found, or an empty string when the settings pass.
 */
#include "services/ServicesConfig.h"

#include <cctype>
#include <cmath>

#include "engine/platform/UrlOpener.h"

namespace {

std::string Member(const std::string& name, const std::string& what) {
    return "member '" + name + "': " + what;
}

bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Works byte by byte, two hex digits each: a space (32) becomes %20, and a two-byte UTF-8 letter
// becomes two groups.
std::string PercentEncoded(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string ServicesConfig::Validate() const {
    if (appKey.size() != 8)
        return Member("appKey", "needs 8 characters, found " + std::to_string(appKey.size()));
    // isxdigit also accepts A to F, so capitals need their own test.
    for (char c : appKey)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return Member("appKey", "needs lowercase hexadecimal digits, found '" + appKey + "'");
    // StorePageUrl appends "?id=", so a link that already has a query or fragment would come out
    // broken.
    if (!engine::IsOpenableUrl(storeDetailsUrl) || storeDetailsUrl.find_first_of("?#") != std::string::npos)
        return Member("storeDetailsUrl",
                      "needs a plain https link without query, found '" + storeDetailsUrl + "'");
    if (applicationId.empty()) return Member("applicationId", "must not be empty");
    // NaN passes both range comparisons, hence the isfinite test. 0 and 60 themselves are allowed.
    if (!std::isfinite(rewardedSeconds) || rewardedSeconds < 0 || rewardedSeconds > 60)
        return Member("rewardedSeconds", "needs 0 to 60 seconds, found " + std::to_string(rewardedSeconds));
    return {};
}

ServicesConfig ServicesConfig::BuiltIn() {
    ServicesConfig c;
    c.appKey = "0b5e11a7";
    c.storeDetailsUrl = "https://store.brawlmore.example/details";
    c.applicationId = "com.brawlmore.game";
    c.rewardedSeconds = 5;
    return c;
}

std::string ServicesConfig::StorePageUrl() const {
    return storeDetailsUrl + "?id=" + PercentEncoded(applicationId);
}
