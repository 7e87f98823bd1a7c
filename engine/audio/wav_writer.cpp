// A minimal RIFF/WAVE writer: one format chunk, one data chunk, little-endian throughout.
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace lk {
namespace {

// Appends the low `bytes` bytes of `value`, lowest first whatever the host's byte order: 0x1234
// with 2 bytes gives 0x34, 0x12.
void put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xffu));
}

// `four` must point to at least four characters; a terminator is not copied.
void tag(std::vector<char>& out, const char* four) {
    out.insert(out.end(), four, four + 4);
}

}  // namespace

std::string writeWav(const AudioClip& clip, const std::filesystem::path& file) {
    const auto channels = std::uint32_t(clip.channels());
    const std::uint32_t dataBytes = std::uint32_t(clip.frameCount()) * channels * 2;
    std::vector<char> out;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the data
    // chunk's tag and size.
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    put(out, 36 + dataBytes, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2);  // integer PCM
    put(out, channels, 2);
    put(out, AudioClip::kSampleRate, 4);
    put(out, AudioClip::kSampleRate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    tag(out, "data");
    put(out, dataBytes, 4);
    for (std::size_t f = 0; f < clip.frameCount(); ++f) {
        for (int c = 0; c < clip.channels(); ++c) {
            // Without the clamp, a sample of 1.5 would scale to 49151, beyond the 16-bit range.
            float s = std::clamp(clip.sample(f, c), -1.0f, 1.0f);
            auto value = std::int16_t(std::lround(s * 32767.0f));
            put(out, std::uint32_t(std::uint16_t(value)), 2);
        }
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream) return "cannot create " + file.string();
    stream.write(out.data(), std::streamsize(out.size()));
    // Closing flushes what is still buffered, so the check after it also catches a write that
    // fails only then.
    stream.close();
    if (!stream) return "cannot write " + file.string();
    return {};
}

}  // namespace lk
