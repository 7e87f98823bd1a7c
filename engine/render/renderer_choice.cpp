// The window back end's choice: a pure table over what the machine reports, so that it is
// tested without a display.
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace lk {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool namesSoftwareRasteriser(std::string_view glRenderer) {
    // The names the common processor-only GL drivers give themselves.
    static constexpr std::string_view kSoftwareNames[] = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
    };
    std::string name = lowered(glRenderer);
    return std::any_of(std::begin(kSoftwareNames), std::end(kSoftwareNames),
                       [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

WindowBackEnd chooseWindowBackEnd(const GraphicsProbe& probe, RendererRequest request) {
    if (request == RendererRequest::OpenGl) return WindowBackEnd::OpenGl;
    if (request == RendererRequest::Software) return WindowBackEnd::Software;
    if (!probe.gpuDevicePresent || namesSoftwareRasteriser(probe.glRenderer)) {
        return WindowBackEnd::Software;
    }
    return WindowBackEnd::OpenGl;
}

std::optional<RendererRequest> parseRendererRequest(std::string_view word) {
    if (word == "auto") return RendererRequest::Auto;
    if (word == "opengl") return RendererRequest::OpenGl;
    if (word == "software") return RendererRequest::Software;
    return std::nullopt;
}

const char* backEndName(WindowBackEnd backEnd) {
    return backEnd == WindowBackEnd::OpenGl ? "opengl" : "software";
}

bool gpuDevicePresent() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    // Elsewhere the GL renderer string alone tells a software rasteriser.
    return true;
#endif
}

}  // namespace lk
