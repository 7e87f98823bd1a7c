// The floor a scene switch is set against: reading and checking the scene's file and
// rasterising the sprites it names, with no game code run and nothing else drawn.
#pragma once

#include <filesystem>
#include <string>

namespace lk::bench {

struct LoadFloor {
    bool ok = false;
    std::string error;
    // Median over the runs, in milliseconds.
    double milliseconds = 0;
    // Of that, reading and checking the file alone.
    double parseMilliseconds = 0;
    // Distinct sprite files the scene names.
    int sprites = 0;
};

// Each run starts from nothing kept: the scene library's cache is cleared and a new offscreen
// back end (empty texture cache) is made before the clock starts. The component types must
// be registered already (opening a session does it).
LoadFloor measureLoadFloor(const std::filesystem::path& assetDir, const std::string& scene,
                           int runs);

}  // namespace lk::bench
