#pragma once
// The display and the game's screen size. Headless runs see a fake 720x1440 display; the window front end
// reports the real one and applies resolution requests through the listener.
#include <functional>
#include <optional>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool operator==(const ResolutionRequest&) const = default;
};

class Screen {
public:
    // The display's size in pixels.
    static Resolution CurrentResolution();
    // What the front end (or a test) says the display is.
    static void SetDisplayResolution(Resolution display);

    // Asks for a screen size; recorded, and passed to the listener when one is set.
    static void SetResolution(int width, int height, bool fullScreen);
    static std::optional<ResolutionRequest> LastRequest();
    // The size the game draws at: the last request, else the display.
    static Resolution Size();
    static bool FullScreen();

    // The largest size with `shape`'s proportions inside `area`, in whole pixels. A desktop window stands
    // for a phone display of the game's shape, so the window reports this part of itself as the display.
    static Resolution Fit(Resolution area, Resolution shape);

    // The front end's hook; empty to remove.
    static void SetResolutionListener(std::function<void(const ResolutionRequest&)> listener);

    // The fake display again, no request, no listener (tests).
    static void Reset();
};

} // namespace engine
