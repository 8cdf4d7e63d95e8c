#pragma once
// The social SDK: initialisation, app activations, and the game's visibility (shown or hidden by the
// window). Callbacks reach the caller on the main thread.
#include <cstdint>
#include <functional>

namespace engine {

class SocialService {
public:
    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once initialisation has ended (check IsInitialized for the result);
    // onVisibilityChanged with true when the game is shown again, false when it is hidden.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
    virtual int64_t Activations() const = 0;

    // The window front end calls this when the window is shown, hidden or minimised; only changes
    // reach the visibility callback.
    virtual void SetGameVisible(bool shown) = 0;
};

} // namespace engine
