#pragma once
// Shared pieces of the core tests: a bus recorder and a temporary store file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "engine/core/Component.h"
#include "support/TempFolder.h"

namespace coretest {

// Listens on the given bus names while enabled and counts what it hears, in order.
class BusRecorder : public engine::Component {
public:
    BusRecorder() = default;
    explicit BusRecorder(std::vector<std::string> names) : names_(std::move(names)) {}

    std::vector<std::string> heard;
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& h : heard)
            n += h == name ? 1 : 0;
        return n;
    }

    void OnEnable() override {
        for (unsigned i = 0; i < names_.size(); ++i) {
            std::string name = names_[i];
            EventManager::StartListening(name, engine::ListenerKey::Custom(this, i),
                                         [this, name] { heard.push_back(name); });
        }
    }
    void OnDisable() override {
        for (unsigned i = 0; i < names_.size(); ++i)
            EventManager::StopListening(names_[i], engine::ListenerKey::Custom(this, i));
    }

private:
    std::vector<std::string> names_;
};

// A store file of its own under the system temp folder, removed afterwards.
class TempStoreFile {
public:
    explicit TempStoreFile(const std::string& tag) : dir_("core-" + tag) {}
    std::filesystem::path Path() const { return dir_ / "store.db"; }

private:
    testsupport::TempFolder dir_;
};

} // namespace coretest
