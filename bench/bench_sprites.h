// Sprite art for the drawing benchmarks: the game's own common sprites when they are there,
// else the render tests' pictures, topped up with generated level-like pictures where a
// benchmark needs more distinct files than exist.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/data_dir.h"

namespace lk::bench {

inline const std::filesystem::path kSourceDir = LATCHKEY_BENCH_SOURCE_DIR;

// The readable .svg files of a folder, sorted by name; the test data's deliberately broken
// picture is left out.
inline std::vector<std::filesystem::path> svgFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() == ".svg" && p.filename() != "broken.svg") files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The real sprite files: the common sprites, else the render tests' pictures.
inline std::vector<std::filesystem::path> realSprites() {
    std::vector<std::filesystem::path> files = svgFilesIn(kSourceDir / "assets/sprites/common");
    return files.empty() ? svgFilesIn(kSourceDir / "tests/engine/render/data") : files;
}

// A picture with the make-up of room art: a gradient panel, a frame, a few shapes and
// strokes; its viewBox is in hundredths of a world unit like the game's sprites.
inline std::string levelLikeSvg(int index, int width, int height) {
    auto n = [](int v) { return std::to_string(v); };
    int hue = (index * 47) % 255;
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n(width) + " " +
                       n(height) + "\">\n";
    text +=
        "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"rgb(" +
        n(hue) +
        ",90,60)\"/>"
        "<stop offset=\"1\" stop-color=\"rgb(40," +
        n(hue) +
        ",120)\"/>"
        "</linearGradient></defs>\n";
    text += "<rect x=\"2\" y=\"2\" width=\"" + n(width - 4) + "\" height=\"" + n(height - 4) +
            "\" rx=\"8\" fill=\"url(#g)\" stroke=\"#222\" stroke-width=\"3\"/>\n";
    for (int k = 0; k < 8; ++k) {
        int cx = width * (k + 1) / 9, cy = height * ((k * 5) % 9 + 1) / 10;
        int r = std::max(4, std::min(width, height) / (6 + k));
        text += "<circle cx=\"" + n(cx) + "\" cy=\"" + n(cy) + "\" r=\"" + n(r) +
                "\" fill=\"rgba(255,240,200,0.7)\" stroke=\"#553\" stroke-width=\"2\"/>\n";
        text += "<path d=\"M" + n(cx - r) + " " + n(cy) + " Q" + n(cx) + " " + n(cy - 2 * r) + " " +
                n(cx + r) + " " + n(cy) + " T" + n(cx + 3 * r) + " " + n(cy) +
                "\" fill=\"none\" stroke=\"#fff\" stroke-width=\"2\"/>\n";
    }
    text += "</svg>\n";
    return text;
}

// A folder of `count` distinct sprite files, removed with the object.
struct SpriteFolder {
    TemporaryDataDir dir;
    std::vector<std::string> names;  // file names inside dir.path()
    int generated = 0;               // how many of them were made up rather than copied
};

// The real sprites first (common sprites, else the test pictures), then generated ones; sizes
// of generated pictures come from `sizeOf(index)` in viewBox units.
template <typename SizeOf>
std::optional<SpriteFolder> makeSpriteFolder(std::size_t count, SizeOf sizeOf) {
    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
    if (!dir) return std::nullopt;
    SpriteFolder folder{std::move(*dir), {}, 0};
    std::vector<std::filesystem::path> real = realSprites();
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = "sprite" + std::to_string(i) + ".svg";
        if (i < real.size()) {
            std::filesystem::copy_file(real[i], folder.dir.path() / name);
        } else {
            auto [w, h] = sizeOf(static_cast<int>(i));
            std::ofstream(folder.dir.path() / name) << levelLikeSvg(static_cast<int>(i), w, h);
            ++folder.generated;
        }
        folder.names.push_back(name);
    }
    return folder;
}

}  // namespace lk::bench
