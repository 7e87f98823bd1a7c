// The game without a window, for tests: one engine with the systems the game runs on, stepped in
// fixed frames of 1/60 s, with seeded random numbers, an in-memory preferences store, scenes from
// inline JSON over a temporary asset folder, touches at world points or objects, and the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "game/core/touch_engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_audio_device.h"
#include "tests/support/test_objects.h"

namespace lk::testing {

// What differs between the test folders: the parts of the one runtime assembly they run with.
// The input, audio, the platform services and the scene library are always there: game code
// expects them and they cost nothing.
struct HeadlessOptions {
    // The UI kit and its tweens; a test that sets up its own leaves it out.
    bool ui = true;
    bool physics = true;
    bool animation = true;
    // The drawing step, over the null back end, with sprites from the asset folder.
    bool drawing = false;
    // The level camera (main, half-height 5, at z -10) carrying the touch engine and its finger
    // effect, made at once. Otherwise a test makes it with makeCamera() when it wants it.
    bool touchCamera = false;
    // The fade from black after each load, which swallows touches for its first 0.25 s; off,
    // so that a test may touch a scene in the frame after loading it.
    bool sceneFadeIn = false;
    // Whether the touch engine takes the pointer for a mouse; set before any camera is made.
    bool desktopPointer = false;
    // Where animation clips are read from; empty: the temporary asset folder.
    std::filesystem::path animationRoot;
    std::uint32_t seed = 1;
    // The system language of the null system services.
    std::string language = "en";
    // The test's own system services instead of the null ones; they must outlive the game.
    SystemServices* system = nullptr;
};

class HeadlessGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // The engine assembled as the game runs it, over null and recording back ends, with the
    // whole game installed.
    explicit HeadlessGame(HeadlessOptions options = {});
    // Removes the temporary asset folder.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    World& world() { return engine.world(); }

    // Whole frames of 1/60 s.
    void frame(int count = 1);
    void frames(int count) { frame(count); }
    void wait(double seconds);

    // The level camera; its parts stay reachable through `camera`, `touchEngine`, `particle`.
    SceneObject& makeCamera();

    // Screen pixels over a world point, through the main camera.
    Vec2 screenOf(Vec3 worldPoint);
    // Where a touch on the object lands, as the play scripts aim: the centre of its first
    // enabled 2D collider, else of its UI click area, else the point over its position.
    Vec2 screenOf(const SceneObject& o);
    // The first object, active or not, in scene order whose path of names ends with `path`
    // ("Exit/ExitButton"), as play-script targets are found. A missing one ends the test
    // program with a message.
    SceneObject& named(std::string_view path);

    // Touches at screen points, each followed by one frame.
    void press(Vec2 screenPoint, int finger = 0);
    void moveTo(Vec2 screenPoint, int finger = 0);
    // Lifts the finger where it is.
    void release(int finger = 0);
    void tap(Vec2 screenPoint);
    void tap(const SceneObject& o);
    // A tap and one more frame, so that what the click set off has run.
    void click(const SceneObject& o);
    // Down at `from`, `steps` even moves to `to`, up there.
    void drag(Vec2 from, Vec2 to, int steps = 4);
    // The device's back key, down for one frame; it is let go without a frame.
    void pressBack();

    // An object at `at`, local to `parent` (null: a new root).
    SceneObject& object(const std::string& name, Vec3 at = {}, SceneObject* parent = nullptr);
    // An object with a 2D box collider of `size`.
    SceneObject& touchable(const std::string& name, Vec3 at, Vec2 size = Vec2(1, 1),
                           SceneObject* parent = nullptr);
    AudioSource& sound(SceneObject& o, const std::string& clip = "click");
    // The UI root of the running scene, made on first use.
    SceneObject& uiRoot();
    // A UI button at `at` (UI units) with a click area of `size`, under the UI root by default.
    SceneObject& button(const std::string& name, Vec3 at, SceneObject* parent = nullptr,
                        Vec3 size = Vec3(80, 60, 0));
    // A delegate on `events` that calls `count` on a fresh counter.
    CallCounter& counterFor(EventList& events);

    // The temporary asset folder: scenes/, prepared/, resources/, animations/, sprites/.
    const std::filesystem::path& assetRoot() const { return assets_; }
    void writeAsset(const std::string& relative, const std::string& text);
    // A scene file whose object list is `objectsJson` (the objects, without the brackets).
    void writeScene(const std::string& name, const std::string& objectsJson);
    // resources/<path>.json, as the game reads text resources.
    void writeResource(const std::string& path, const std::string& text);
    // Reads a whole scene file given inline ({"objects": [...]}) and builds it into the running
    // scene. A bad text fails the test with the reader's error line and builds nothing.
    std::vector<SceneObject*> buildScene(std::string_view sceneJson);
    // Writes the scene, loads it by name as the game does and runs the frame that changes to it.
    // False (with the failure noted) when the world does not show it afterwards.
    bool loadScene(const std::string& name, const std::string& objectsJson);
    // Loads a scene file of the asset folder by name, as loadScene does.
    bool openScene(const std::string& name);
    // Copies one folder of another asset folder (`prepared`, `animations`) into the temporary
    // one, so that inline scenes can place the shipped prepared objects.
    void copyAssets(const std::filesystem::path& root, const std::string& folder);
    // Scene files and resources from another folder from now on (the shipped ones, say).
    void useAssetFolder(const std::filesystem::path& root);

    // Null system services speaking `code`, for the game to read from now on; as if given by
    // `--lang` when `fromCommandLine`.
    void setLanguage(const std::string& code, bool fromCommandLine = false);

    // What the silent audio device was asked to start.
    int plays() const { return voices_->plays; }
    int playedCount(const std::string& clip) const;
    const std::vector<std::string>& played() const { return voices_->played; }
    void clearPlayed() { voices_->played.clear(); }

    // The log since the game was made (or since clearLog()).
    void clearLog() { log_.restart(); }
    static int errorLines() { return LogCapture::errorLines(); }
    static int linesWith(std::string_view text) { return LogCapture::linesWith(text); }
    static bool hasError(std::string_view text) { return LogCapture::hasError(text); }
    static std::string loggedLines() { return LogCapture::dump(); }

private:
    static std::filesystem::path makeAssetRoot();

    std::filesystem::path assets_;
    std::unique_ptr<NullSystemServices> ownSystem_;
    RecordingAudioDevice* voices_ = nullptr;
    LogCapture log_;

public:
    // Declared before the engine: the world's services refer to them.
    PreferencesStore preferences;
    RandomSource random;
    ScriptedInputSource source;
    NullRenderer renderer;
    Engine engine;

    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
    DrawSystem* draw = nullptr;
    Camera* camera = nullptr;
    TouchEngine* touchEngine = nullptr;
    ParticleEffect* particle = nullptr;
};

}  // namespace lk::testing
