// The options of the latchkey binary.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/render/renderer_choice.h"

namespace lk {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool ads = false;
    bool noAds = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> language;
    std::optional<std::string> scene;
    std::uint32_t seed = 1;
    // The window's drawing back end; Auto lets the machine decide.
    RendererRequest renderer = RendererRequest::Auto;
    // Random-input play: gestures per scene, an optional time limit per scene, and where the
    // whole run is written as a play script.
    std::optional<long long> monkeyEvents;
    double monkeySeconds = 0;
    std::optional<std::filesystem::path> replay;
    // The desktop game writes the play as a play script here when it quits.
    std::optional<std::filesystem::path> record;
};

struct CommandLineError {
    std::string message;
};

std::variant<Options, CommandLineError> parseCommandLine(int argc, const char* const* argv);
std::string usageText();

}  // namespace lk
