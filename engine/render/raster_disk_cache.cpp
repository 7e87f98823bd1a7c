// Reading and writing raster cache entries.
#include "engine/render/raster_disk_cache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lk {
namespace {

// Keeps finished rasters as one file each: a fixed header followed by tightly packed RGBA rows.
// Both load and store hash the content, and entryPath turns that hash and the size into the file
// name, so the two meet at the same path without an index. The header repeats what the entry was
// made from, and load returns pixels only when every check passes. Failures are never reported:
// load answers with nothing, and store leaves no entry of its own.
constexpr char kMagic[4] = {'L', 'K', 'R', 'S'};
// Bumped when the entry layout changes.
constexpr std::uint32_t kLayoutVersion = 1;

// Written and read as raw memory, so field order and sizes are the file format; a change here
// needs a new kLayoutVersion. The six four-byte fields fill 24 bytes, which puts the 64-bit ones
// on an eight-byte boundary without padding.
struct Header {
    char magic[4];
    std::uint32_t layoutVersion;
    std::uint32_t rasteriserVersion;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t reserved;
    std::uint64_t contentHash;
    std::uint64_t contentSize;
    std::uint64_t pixelChecksum;
};

// A fast 64-bit hash, eight bytes at a time; it tells entries apart and finds damage, it
// guards against nothing deliberate.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t seed = 0) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Mixing in the size separates inputs that differ only in length; the + 1 keeps the product
    // from being zero for empty input.
    std::uint64_t h = seed ^ (0x9e3779b97f4a7c15ull * (size + 1));
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the data may not be aligned for a
        // 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    // The tail goes in byte by byte: 20 bytes make two words and four single steps.
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    h ^= h >> 29;
    return h * 0xc4ceb9fe1a85ec53ull;
}

std::string hex(std::uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit backwards, so leading zeros stay: 0x2f gives fourteen zeros, then
    // "2f".
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder, std::uint32_t rasteriserVersion)
    : folder_(std::move(folder)), version_(rasteriserVersion) {}

std::filesystem::path RasterDiskCache::entryPath(std::uint64_t contentHash, RasterSize size) const {
    // The rasteriser version is not part of the name, so an entry from another version is found
    // here, refused by load and then overwritten by store.
    return folder_ / (hex(contentHash) + "-" + std::to_string(size.width) + "x" +
                      std::to_string(size.height) + ".raster");
}

std::optional<std::vector<std::uint8_t>> RasterDiskCache::load(std::string_view content,
                                                               RasterSize size) const {
    std::uint64_t contentHash = hashBytes(content.data(), content.size());
    std::ifstream file(entryPath(contentHash, size), std::ios::binary);
    if (!file) return std::nullopt;
    Header header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.layoutVersion != kLayoutVersion ||
        header.rasteriserVersion != version_ ||
        header.width != static_cast<std::uint32_t>(size.width) ||
        header.height != static_cast<std::uint32_t>(size.height) ||
        header.contentHash != contentHash || header.contentSize != content.size()) {
        return std::nullopt;
    }
    // Sized from the request, which the header has just matched: 64 x 32 needs 8192 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) *
                                     static_cast<std::size_t>(size.height) * 4);
    if (!file.read(reinterpret_cast<char*>(pixels.data()),
                   static_cast<std::streamsize>(pixels.size()))) {
        return std::nullopt;
    }
    // Nothing may follow the pixels, and they must be the ones written.
    if (file.peek() != std::char_traits<char>::eof()) return std::nullopt;
    if (hashBytes(pixels.data(), pixels.size()) != header.pixelChecksum) return std::nullopt;
    return pixels;
}

void RasterDiskCache::store(std::string_view content, RasterSize size, const std::uint8_t* pixels,
                            std::size_t pitch) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return;
    std::size_t row = static_cast<std::size_t>(size.width) * 4;
    // Rows are copied without their padding, because load reads the pixels as one block. With
    // width 3 and pitch 16, row 2 moves from byte 32 to byte 24.
    std::vector<std::uint8_t> packed(row * static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        std::memcpy(packed.data() + row * static_cast<std::size_t>(y),
                    pixels + pitch * static_cast<std::size_t>(y), row);
    }
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.layoutVersion = kLayoutVersion;
    header.rasteriserVersion = version_;
    header.width = static_cast<std::uint32_t>(size.width);
    header.height = static_cast<std::uint32_t>(size.height);
    header.contentHash = hashBytes(content.data(), content.size());
    header.contentSize = content.size();
    header.pixelChecksum = hashBytes(packed.data(), packed.size());

    std::filesystem::path target = entryPath(header.contentHash, size);
    // Another run may write the same entry at once: each writes its own temporary file.
    std::filesystem::path temporary = target.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(reinterpret_cast<const char*>(packed.data()),
                   static_cast<std::streamsize>(packed.size()));
        // Flushing brings out write errors still hidden by buffering, and a failed open also ends
        // up here.
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // The inner scope has closed the file by now. The temporary lies beside its target, so the
    // rename stays within one folder and replaces an older entry.
    std::filesystem::rename(temporary, target, error);
    if (error) std::filesystem::remove(temporary, error);
}

std::filesystem::path defaultRasterCacheFolder() {
    // A relative XDG_CACHE_HOME is ignored, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "latchkey";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".cache" / "latchkey";
    }
    return {};
}

}  // namespace lk
