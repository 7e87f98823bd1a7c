// Writes every synthesised sound and music loop as a WAV file into a folder, for listening.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/wav_writer.h"

// The exit status is 2 for wrong usage, 1 when the folder or at least one clip failed, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With `ec` passed, a failure is reported through it instead of thrown, and a folder that
    // already exists counts as success, so repeated runs work.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    lk::ClipLibrary library;
    int failures = 0;
    for (const auto& entry : lk::ClipLibrary::entries()) {
        lk::ClipResult made = library.get(entry.name);
        // Both failure sources end in one string, where empty means success; the clip is
        // dereferenced only when `made` holds.
        std::string error =
            made ? lk::writeWav(*made.clip, folder / (std::string(entry.name) + ".wav"))
                 : made.error;
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            // One bad clip doesn't keep the rest from being written.
            continue;
        }
        std::printf("%-10s %6.2f s\n", std::string(entry.name).c_str(), made.clip->lengthSeconds());
    }
    return failures == 0 ? 0 : 1;
}
