/*
 * Serialises a clip in memory as a 44-byte header followed by its samples, low byte first, and
 * Write saves those same bytes to disk.
 */
#include "engine/audio/WavFile.h"

#include <fstream>

namespace engine {

namespace {
// Bits above the low 16 are dropped: 0x12345 is stored as 45 23.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Byte by byte: GCC 12 misreads a four-byte range insert here as an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
} // namespace

std::vector<uint8_t> WavFile::Encode(const PcmClip& clip) {
    // A count of zero or less is written as mono, giving a frame size of 2 bytes.
    const uint32_t channels = static_cast<uint32_t>(clip.channels > 0 ? clip.channels : 1);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // integer PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WavFile::Write(const PcmClip& clip, const std::string& path, std::string& error) {
    // Binary mode keeps Windows from expanding 0x0A bytes in the samples into two bytes.
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    std::vector<uint8_t> bytes = Encode(clip);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
