#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace engine {

namespace {
constexpr Resolution kFakeDisplay{720, 1440};

struct ScreenState {
    std::mutex mutex;
    Resolution display = kFakeDisplay;
    std::optional<ResolutionRequest> last;
    std::function<void(const ResolutionRequest&)> listener;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}
} // namespace

Resolution Screen::CurrentResolution() {
    std::lock_guard lock(State().mutex);
    return State().display;
}

void Screen::SetDisplayResolution(Resolution display) {
    std::lock_guard lock(State().mutex);
    State().display = display;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ResolutionRequest request{width, height, fullScreen};
    std::function<void(const ResolutionRequest&)> listener;
    {
        std::lock_guard lock(State().mutex);
        State().last = request;
        listener = State().listener;
    }
    if (listener) listener(request);
}

std::optional<ResolutionRequest> Screen::LastRequest() {
    std::lock_guard lock(State().mutex);
    return State().last;
}

Resolution Screen::Size() {
    std::lock_guard lock(State().mutex);
    if (State().last) return {State().last->width, State().last->height};
    return State().display;
}

bool Screen::FullScreen() {
    std::lock_guard lock(State().mutex);
    return State().last && State().last->fullScreen;
}

Resolution Screen::Fit(Resolution area, Resolution shape) {
    area.width = std::max(area.width, 1);
    area.height = std::max(area.height, 1);
    if (shape.width <= 0 || shape.height <= 0) return area;
    // The side that limits takes the area's whole length, so that side never rounds.
    if (int64_t(area.width) * shape.height <= int64_t(area.height) * shape.width) {
        int h = static_cast<int>(std::lround(double(area.width) * shape.height / shape.width));
        return {area.width, std::clamp(h, 1, area.height)};
    }
    int w = static_cast<int>(std::lround(double(area.height) * shape.width / shape.height));
    return {std::clamp(w, 1, area.width), area.height};
}

void Screen::SetResolutionListener(std::function<void(const ResolutionRequest&)> listener) {
    std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

void Screen::Reset() {
    std::lock_guard lock(State().mutex);
    State().display = kFakeDisplay;
    State().last.reset();
    State().listener = nullptr;
}

} // namespace engine
