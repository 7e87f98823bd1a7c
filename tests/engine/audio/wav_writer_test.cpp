// A written WAV file carries the clip's format and samples.
#include "engine/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace lk {
namespace {

// Writes small clips to disk and reads the bytes back at their fixed places in the WAV header. The
// reader puts little-endian fields together from the highest byte down, so the result does not
// depend on the machine's byte order.
std::uint32_t readLe(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | bytes[at + std::size_t(i)];
    return v;
}

TEST(WavWriter, WritesHeaderAndSamples) {
    AudioClip clip("pair", 2, std::vector<float>{0.0f, 1.0f, -1.0f, 0.5f});
    auto file = std::filesystem::path(testing::TempDir()) / "latchkey_wav_writer_test.wav";
    ASSERT_EQ(writeWav(clip, file), "");
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // The header takes 44 bytes and four 16-bit samples take 8. This must hold before the reads
    // below index into the data.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(readLe(bytes, 22, 2), 2u);
    EXPECT_EQ(readLe(bytes, 24, 4), 44100u);
    EXPECT_EQ(readLe(bytes, 40, 4), 8u);
    EXPECT_EQ(std::int16_t(readLe(bytes, 46, 2)), 32767);
    // Samples start at byte 44, so the third is at 48. Its bytes read as 32769, which the cast
    // turns into -32767.
    EXPECT_EQ(std::int16_t(readLe(bytes, 48, 2)), -32767);
    std::filesystem::remove(file);
}

TEST(WavWriter, UnwritableFileIsReportedWithItsName) {
    AudioClip clip("one", 1, std::vector<float>{0.0f});
    std::string error = writeWav(clip, "/nonexistent-folder/x.wav");
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

}  // namespace
}  // namespace lk
