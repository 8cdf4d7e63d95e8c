#pragma once
// The process-wide audio backend the game talks to: NullAudio until a front end installs its own.
#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

class NullAudio;

class Audio {
public:
    static AudioSystem& Current();
    // Null puts a fresh NullAudio in place.
    static AudioSystem& SetBackend(std::unique_ptr<AudioSystem> backend);
    // A fresh NullAudio, returned for inspection (tests, the harness).
    static NullAudio& UseNullAudio();
    // The current backend when it is a NullAudio.
    static NullAudio* Recorder();
};

} // namespace engine
