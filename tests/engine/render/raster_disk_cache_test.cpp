// The raster cache on disk: entries come back as stored, and anything damaged or different
// reads as missing.
#include "engine/render/raster_disk_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace lk {
namespace {

namespace fs = std::filesystem;

// Stores one small picture under a fresh temporary folder and checks that it loads back as tightly
// packed rows only while content, size and version all match. The parameterised suite rewrites the
// stored file with one kind of damage, then expects a miss and a working store over it. The last
// test checks which folder the environment variables select. Each fixture test has its own folder,
// removed at the end, so no entry carries over.
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 3 2\"/>";
const RasterSize kSize{3, 2};

class RasterDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds
        // the real path.
        std::string pattern = (fs::temp_directory_path() / "latchkey-rasters-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Rows of 12 bytes in a 16-byte pitch: the padding must not be stored.
        for (int i = 0; i < 32; ++i) pixels[i] = static_cast<std::uint8_t>(i % 16 < 12 ? i : 0xEE);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The 24 bytes a load must return: 12 from offset 0 and 12 from offset 16, with the padding
    // left out.
    std::vector<std::uint8_t> packed() const {
        std::vector<std::uint8_t> rows(pixels, pixels + 12);
        rows.insert(rows.end(), pixels + 16, pixels + 28);
        return rows;
    }
    // Relies on the folder holding a single file: with several it returns whichever is listed
    // last, with none an empty path.
    fs::path onlyEntry() const {
        fs::path found;
        for (const auto& entry : fs::directory_iterator(folder)) found = entry.path();
        return found;
    }

    fs::path folder;
    std::uint8_t pixels[32];
};

TEST_F(RasterDiskCacheTest, StoredPixelsComeBackForTheSameContentSizeAndVersion) {
    // This subfolder does not exist yet, so the store has to create it.
    RasterDiskCache cache(folder / "latchkey", 7);
    EXPECT_FALSE(cache.load(kSvg, kSize));
    cache.store(kSvg, kSize, pixels, 16);
    EXPECT_EQ(cache.load(kSvg, kSize), packed());
    EXPECT_FALSE(cache.load(kSvg + " ", kSize)) << "other content";
    // 2 x 3 needs as many bytes as 3 x 2, so a check of the byte count alone would not tell them
    // apart.
    EXPECT_FALSE(cache.load(kSvg, {2, 3})) << "other size";
    EXPECT_FALSE(RasterDiskCache(folder / "latchkey", 8).load(kSvg, kSize)) << "other version";
}

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
};

class DamagedEntry : public RasterDiskCacheTest,
                     public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedEntry, ReadsAsMissingAndIsReplacedByTheNextStore) {
    RasterDiskCache cache(folder, 1);
    cache.store(kSvg, kSize, pixels, 16);
    fs::path entry = onlyEntry();
    std::string bytes(fs::file_size(entry), '\0');
    std::ifstream(entry, std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    GetParam().damage(bytes);
    // The temporary stream closes at the end of the statement, so the damaged bytes are in the
    // file before the load.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(cache.load(kSvg, kSize));
    cache.store(kSvg, kSize, pixels, 16);
    EXPECT_EQ(cache.load(kSvg, kSize), packed());
}

// PixelFlipped changes one bit and keeps the length, so only a check of the contents can notice
// it; the cases that shorten or lengthen the file change its size.
INSTANTIATE_TEST_SUITE_P(
    RasterDiskCache, DamagedEntry,
    ::testing::Values(DamageCase{"CutShort", [](std::string& b) { b.resize(b.size() - 5); }},
                      DamageCase{"HeaderOnly", [](std::string& b) { b.resize(20); }},
                      DamageCase{"Empty", [](std::string& b) { b.clear(); }},
                      DamageCase{"PixelFlipped", [](std::string& b) { b[b.size() - 3] ^= 1; }},
                      DamageCase{"MagicChanged", [](std::string& b) { b[0] = 'X'; }},
                      DamageCase{"BytesAppended", [](std::string& b) { b += "more"; }}),
    [](const ::testing::TestParamInfo<DamageCase>& caseInfo) { return caseInfo.param.name; });

TEST(RasterCacheFolder, FollowsTheUserCacheFolderElseHome) {
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    // Copied because the calls below may invalidate the pointer that getenv returned.
    std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_CACHE_HOME", "/tmp/some-cache", 1);
    EXPECT_EQ(defaultRasterCacheFolder(), fs::path("/tmp/some-cache/latchkey"));
    unsetenv("XDG_CACHE_HOME");
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(defaultRasterCacheFolder(), fs::path(home) / ".cache" / "latchkey");
    }
    if (savedXdg) setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace lk
