#pragma once
// The services' settings (assets/config/Services.json): the advertising key, the rating prompt's store
// page and the length of the house adverts' rewarded videos.
#include <string>

struct ServicesConfig {
    // Eight lowercase hexadecimal digits.
    std::string appKey;
    // The store's app-details page; the application's identifier goes after "?id=".
    std::string storeDetailsUrl;
    std::string applicationId;
    // The countdown of a house rewarded video, in seconds.
    double rewardedSeconds = 5;

    std::string Validate() const;
    static ServicesConfig BuiltIn();
    // The store page of this application, percent-encoded.
    std::string StorePageUrl() const;

    template <class V> void Visit(V& v) {
        v("appKey", appKey);
        v("storeDetailsUrl", storeDetailsUrl);
        v("applicationId", applicationId);
        v("rewardedSeconds", rewardedSeconds);
    }
};
