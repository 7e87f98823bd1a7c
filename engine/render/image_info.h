// Natural sizes of SVG and PNG files, read from their headers, without any decoding library.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace lk {

// Reads the size of an .svg (width/height attributes of the root element in absolute units,
// else its viewBox) or a .png (its header). Errors name the file and the problem.
ImageSize readImageSize(const std::string& path);
// The same for SVG text already in memory; `name` is only used in error messages.
ImageSize svgSizeFromText(std::string_view text, const std::string& name);

// Remembers each file's answer, since files do not change while the game runs.
class ImageSizeCache {
public:
    const ImageSize& get(const std::string& path);

private:
    std::unordered_map<std::string, ImageSize> sizes_;
};

}  // namespace lk
