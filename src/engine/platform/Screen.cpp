#include "engine/platform/Screen.h"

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
