// The one way a run of the engine is put together: which services and frame systems it has,
// over the back ends its maker chose (the app for the game, the harness for tests).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/ads/first_ad_network.h"
#include "engine/ads/second_ad_network.h"
#include "engine/audio/audio_device.h"
#include "engine/render/draw_system.h"
#include "engine/runtime/engine.h"

namespace lk {

class InputSource;
class PreferencesStore;
class RandomSource;
class SystemServices;

struct RuntimeParts {
    // Required: where the input system reads each frame's input. Must outlive the engine.
    InputSource* input = nullptr;
    // The platform services (preferences, system, random numbers); all three or none. They
    // must outlive the engine.
    PreferencesStore* preferences = nullptr;
    SystemServices* system = nullptr;
    RandomSource* random = nullptr;
    // The scene library's folder (scenes/, prepared/, resources/); none when unset.
    std::optional<std::filesystem::path> assetDir;
    // Real seconds over which each loaded scene fades in from black, swallowing pointers
    // meanwhile; 0 for none.
    double sceneFadeInSeconds = 0.25;
    // The UI kit with its tweens.
    bool ui = true;
    bool physics = true;
    // Animation controllers are read from <animationRoot>/animations; no animation step
    // when unset.
    std::optional<std::filesystem::path> animationRoot;
    // No audio system when null.
    std::unique_ptr<AudioDevice> audio;
    // The drawing step's back end (must outlive the engine); no drawing when null.
    Renderer* renderer = nullptr;
    std::filesystem::path spritesRoot;
    // A back end that shows nothing (headless) can skip the frame's picture.
    bool drawsEveryFrame = true;
    // Where screenshots are drawn; none when null.
    std::unique_ptr<ScreenshotTarget> screenshots;
    // The ad networks, both or neither, and whether their placeholders show on screen.
    std::unique_ptr<FirstAdNetwork> firstAdNetwork;
    std::unique_ptr<SecondAdNetwork> secondAdNetwork;
    bool showAdPlaceholders = false;
};

// Registers the engine's component types and gives `engine` the services and systems that
// `parts` asks for. The order they run in within a frame step is their FrameSlot, not this.
void assembleRuntime(Engine& engine, RuntimeParts parts);

}  // namespace lk
