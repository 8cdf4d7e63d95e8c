#pragma once
// The social SDK on this machine: initialisation completes at the next main-thread phase (succeeding
// unless told otherwise), activations are counted and logged, and the window's show and hide reach
// the visibility callback through the main-thread queue.
#include "engine/sdk/MainThreadPoster.h"
#include "engine/sdk/SocialService.h"

namespace engine {

class LocalSocial final : public SocialService {
public:
    explicit LocalSocial(MainThreadQueue& queue) : poster_(queue) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged) override;
    void ActivateApp() override;
    int64_t Activations() const override { return activations_; }
    void SetGameVisible(bool shown) override;

    // Whether the next initialisation succeeds.
    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    bool GameVisible() const { return visible_; }

private:
    MainThreadPoster poster_;
    std::function<void(bool)> onVisibilityChanged_;
    bool initialized_ = false;
    bool initSucceeds_ = true;
    bool visible_ = true;
    int64_t activations_ = 0;
};

} // namespace engine
