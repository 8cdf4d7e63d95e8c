#pragma once
#include "engine/platform/UrlOpener.h"

#include <string>
#include <vector>

namespace engine {

// Headless and test opener: keeps the links it was asked to open.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        urls_.push_back(url);
        return result;
    }
    const std::vector<std::string>& Urls() const { return urls_; }
    void Clear() { urls_.clear(); }

    // What Open reports, so a failing browser can be faked.
    bool result = true;

private:
    std::vector<std::string> urls_;
};

} // namespace engine
