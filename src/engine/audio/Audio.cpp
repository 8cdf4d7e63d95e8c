/*
 * Keeps the one audio backend in a function-local static that is never null, so Current can
 * dereference it unchecked.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"

namespace engine {

namespace {
std::unique_ptr<AudioSystem>& Slot() {
    static std::unique_ptr<AudioSystem> backend = std::make_unique<NullAudio>();
    return backend;
}
} // namespace

AudioSystem& Audio::Current() {
    return *Slot();
}

// The previous backend is destroyed here, so references obtained earlier from Current or Recorder
// become invalid.
AudioSystem& Audio::SetBackend(std::unique_ptr<AudioSystem> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudio>();
    return *Slot();
}

NullAudio& Audio::UseNullAudio() {
    return static_cast<NullAudio&>(SetBackend(nullptr));
}

NullAudio* Audio::Recorder() {
    return dynamic_cast<NullAudio*>(Slot().get());
}

} // namespace engine
