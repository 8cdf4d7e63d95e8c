#include "engine/render/LibraryNoise.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

bool Unset(const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
}

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// ALSA reports its configuration errors through a handler that prints by default. SDL loads the
// library on demand, so it is reached the same way; the handle stays open so the handler outlives
// SDL closing and reopening its audio.
void QuietAlsa() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && *driver && !std::strstr(driver, "alsa")) return;
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
}

// Without a Wayland session SDL's probe of it only prints that the runtime folder is missing; the
// other drivers are tried in SDL's own order.
void SkipAbsentWayland() {
    if (!Unset("SDL_VIDEODRIVER") || !Unset("WAYLAND_DISPLAY") || !Unset("XDG_RUNTIME_DIR")) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* d = SDL_GetVideoDriver(i);
        if (!d || std::strcmp(d, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += d;
    }
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

} // namespace

void QuietLibraryNoise() {
    setenv("LIBGL_DEBUG", "quiet", 0);
    setenv("MESA_DEBUG", "silent", 0);
    setenv("EGL_LOG_LEVEL", "fatal", 0);
    SkipAbsentWayland();
    QuietAlsa();
}

} // namespace engine
