// One run of the game: the engine with its back ends, chosen once here, and the platform
// services the game reaches through its world.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/preferences_store.h"
#include "engine/platform/random_source.h"
#include "engine/platform/system_services.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_choice.h"
#include "engine/runtime/engine.h"

namespace lk {

class SdlInputSource;
class SdlWindowRenderer;

struct SessionConfig {
    // Headless runs open no window and no audio device, whatever the environment.
    bool headless = true;
    // Input comes from a play script rather than the mouse and keyboard.
    bool scripted = true;
    // The game's assets: scenes/, prepared/, resources/, sprites/.
    std::filesystem::path assetDir;
    std::filesystem::path dataDir;
    // The --lang code; empty without it: the system's language (desktop) or English (headless).
    std::string language;
    std::uint32_t seed = 1;
    // Advertisements fill: in scripted runs only when asked (--ads), in the game unless
    // the player turned them off (--no-ads).
    bool ads = false;
    // The desktop game notes the player's input for a play script (--record); advertisements
    // then fill as in a scripted run, so that the replay sees the same.
    bool recording = false;
    // The window's drawing back end (--renderer).
    RendererRequest renderer = RendererRequest::Auto;
    // Where a windowed run keeps rasters of vector images between runs; none when empty.
    std::filesystem::path rasterCache;
};

class Session {
public:
    // Opens the preferences store in the data folder (a damaged one is set aside) and builds
    // the engine with its back ends. Nothing when the store or the window cannot be opened;
    // `error` says why.
    static std::unique_ptr<Session> open(const SessionConfig& config, std::string& error);
    ~Session();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    PreferencesStore& preferences() { return *preferences_; }
    SystemServices& system() { return *system_; }
    ScriptedInputSource& scriptedInput() { return scriptedInput_; }
    // The player's input as recorded; null unless the desktop game records.
    RecordingInputSource* recording() { return recording_.get(); }

    // Requests a scene as a button of the game would; false when it is not part of the build.
    bool requestScene(const std::string& name);
    // One frame of exactly 1/60 s, as scripts and tests play.
    void frame() { frame(1.0 / 60.0); }
    void frame(double realDelta);
    // The window was closed or the game asked to quit (desktop only; scripts only record it).
    bool windowClosed() const;
    // Whether the game should be stepped: false while its window is minimised or unfocused.
    bool windowActive() const;
    // While the window is inactive: answer its events and hold the sound, without a frame.
    void idle();
    // Whether the window's presenting waits for the display; false headless and where the
    // back end cannot, and then the frame loop keeps its own pace.
    bool presentWaitsForDisplay() const;

    // Where an object stands on screen for a play-script target: the centre of its first
    // enabled collider, else its position, as the camera that draws it shows it.
    std::optional<Vec2> screenPointOf(SceneObject& object);
    // The position `expect position` compares: UI units under the UI root, else world units.
    Vec2 positionOf(SceneObject& object);
    // Draws the current frame offscreen and writes it as a 540 x 900 PNG.
    bool writeScreenshot(const std::filesystem::path& file, std::string& error);

private:
    Session() = default;
    bool openBackEnds(const SessionConfig& config, std::string& error);
    void pumpWindow();

    std::optional<PreferencesStore> preferences_;
    std::unique_ptr<SystemServices> system_;
    RandomSource random_;
    ScriptedInputSource scriptedInput_;
    std::unique_ptr<SdlInputSource> windowInput_;
    std::unique_ptr<RecordingInputSource> recording_;
    SdlWindowRenderer* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool scripted_ = true;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lk
