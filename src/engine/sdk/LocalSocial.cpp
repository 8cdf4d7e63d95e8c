/*
 * Keeps the social state in members and reports changes through the poster, so neither callback
 * runs inside the call that caused it.
 */
#include "engine/sdk/LocalSocial.h"

#include "engine/platform/Log.h"

namespace engine {

void LocalSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged) {
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    // Taken now, so a later SetInitSucceeds affects only later calls.
    const bool succeeds = initSucceeds_;
    poster_.Post([this, succeeds, done = std::move(onInitComplete)] {
        // Once true it stays true; `done` also runs after a failure.
        initialized_ = initialized_ || succeeds;
        if (done) done();
    });
}

void LocalSocial::ActivateApp() {
    ++activations_;
    Log::Info("social: app activation " + std::to_string(activations_) + " reported");
}

void LocalSocial::SetGameVisible(bool shown) {
    if (shown == visible_) return;
    visible_ = shown;
    poster_.Post([this, shown] {
        if (onVisibilityChanged_) onVisibilityChanged_(shown);
    });
}

} // namespace engine
