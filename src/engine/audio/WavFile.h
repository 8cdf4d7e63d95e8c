#pragma once
// A PCM clip as a RIFF WAVE file: in memory for the mixer, on disk for listening and measuring.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipBank.h"

namespace engine {

class WavFile {
public:
    static std::vector<uint8_t> Encode(const PcmClip& clip);
    // False with the reason.
    static bool Write(const PcmClip& clip, const std::string& path, std::string& error);
};

} // namespace engine
