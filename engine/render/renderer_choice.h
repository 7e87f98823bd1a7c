// Which drawing back end the window uses: OpenGL on a real graphics card, SDL's own software
// renderer where the only GL there is draws on the processor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lk {

enum class WindowBackEnd { OpenGl, Software };

// What the player may ask for with --renderer; Auto leaves the choice to the machine.
enum class RendererRequest { Auto, OpenGl, Software };

// What the machine tells about its graphics before (and, with a card, after) a GL context.
struct GraphicsProbe {
    // A graphics device node the GL driver could use (/dev/dri on Linux).
    bool gpuDevicePresent = false;
    // The GL renderer string; empty when no GL context was made to read it.
    std::string glRenderer;
};

// Whether a GL renderer string names a rasteriser that runs on the processor.
bool namesSoftwareRasteriser(std::string_view glRenderer);

// The back end for the window: a request other than Auto decides; otherwise software when
// there is no graphics device or the GL renderer string names a software rasteriser.
WindowBackEnd chooseWindowBackEnd(const GraphicsProbe& probe, RendererRequest request);

// "auto", "opengl" or "software"; nothing for any other word.
std::optional<RendererRequest> parseRendererRequest(std::string_view word);
// "opengl" or "software", as --version and the frame-rate overlay name it.
const char* backEndName(WindowBackEnd backEnd);

// Whether this machine has a graphics device node, read from the file system only.
bool gpuDevicePresent();

}  // namespace lk
