// Feeds bytes to the scene reader as a scene file; a scene it accepts is built into a running
// world with every engine module attached and played for a few frames, so faults in building,
// starting and drawing a scene are caught as well as faults in reading it.
//
// Input: the scene file, then any number of prepared objects, each starting on a line
// "//prepared NAME" (a JSON comment, so every part stays a valid file on its own).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/animation_system.h"
#include "engine/anim/sprite_properties.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/runtime_assembly.h"
#include "engine/scene/scene_library.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr std::string_view kPreparedMarker = "\n//prepared ";
constexpr int kFramesToPlay = 3;

struct Input {
    std::string_view scene;
    std::map<std::string, std::string_view, std::less<>> prepared;
};

Input split(std::string_view text) {
    Input input;
    std::size_t at = text.find(kPreparedMarker);
    input.scene = text.substr(0, at);
    while (at != std::string_view::npos) {
        std::size_t nameStart = at + kPreparedMarker.size();
        std::size_t lineEnd = text.find('\n', nameStart);
        std::string_view name = text.substr(nameStart, lineEnd - nameStart);
        std::size_t bodyStart = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        at = text.find(kPreparedMarker, bodyStart);
        input.prepared.emplace(std::string(name), text.substr(bodyStart, at - bodyStart));
    }
    return input;
}

// The prepared objects of one input, read on first use, with the loop check the scene
// library makes.
class PreparedFiles {
public:
    explicit PreparedFiles(const Input& input) : input_(input) {}

    std::shared_ptr<const lk::PreparedScene> find(std::string_view name, std::string* error) {
        if (auto done = read_.find(name); done != read_.end()) return done->second;
        if (inProgress_.count(name)) {
            *error = std::string(lk::kPreparedLoop);
            return nullptr;
        }
        auto text = input_.prepared.find(name);
        if (text == input_.prepared.end()) return nullptr;
        inProgress_.insert(std::string(name));
        std::optional<lk::PreparedScene> scene =
            lk::readSceneFile(text->second, lk::SceneFileKind::Prepared, std::string(name),
                              "prepared/" + std::string(name) + ".json", lookup(), error);
        inProgress_.erase(inProgress_.find(name));
        std::shared_ptr<const lk::PreparedScene> shared;
        if (scene) shared = std::make_shared<const lk::PreparedScene>(std::move(*scene));
        read_.emplace(std::string(name), shared);
        return shared;
    }

    lk::PreparedLookup lookup() {
        return [this](std::string_view name, std::string* error) { return find(name, error); };
    }

private:
    const Input& input_;
    std::map<std::string, std::shared_ptr<const lk::PreparedScene>, std::less<>> read_;
    std::set<std::string, std::less<>> inProgress_;
};

// The engine as a headless run puts it together, over the repository's assets.
struct HeadlessGame {
    lk::PreferencesStore preferences = lk::PreferencesStore::openInMemory();
    lk::NullSystemServices system{"en"};
    lk::RandomSource random{1};
    lk::ScriptedInputSource input;
    lk::NullRenderer renderer;
    lk::Engine engine;

    HeadlessGame() {
        lk::RuntimeParts parts;
        parts.input = &input;
        parts.preferences = &preferences;
        parts.system = &system;
        parts.random = &random;
        parts.assetDir = LATCHKEY_FUZZ_ASSET_DIR;
        parts.animationRoot = LATCHKEY_FUZZ_ASSET_DIR;
        parts.audio = std::make_unique<lk::NullAudioDevice>();
        parts.renderer = &renderer;
        parts.spritesRoot = std::string(LATCHKEY_FUZZ_ASSET_DIR) + "/sprites";
        lk::assembleRuntime(engine, std::move(parts));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::log::setSink([](lk::log::Level, std::string_view) {});
    lk::registerPhysicsComponents();
    lk::registerRenderComponents();
    lk::registerAudioComponents();
    lk::registerAnimationComponents();
    lk::registerSpriteAnimationProperties();
    lk::registerUiComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lk::log::clear();
    const Input input = split(std::string_view(reinterpret_cast<const char*>(data), size));
    PreparedFiles prepared(input);
    std::string error;
    std::optional<lk::PreparedScene> scene =
        lk::readSceneFile(input.scene, lk::SceneFileKind::Scene, "Fuzz", "scenes/Fuzz.json",
                          prepared.lookup(), &error);
    if (!scene) return 0;

    HeadlessGame game;
    lk::World& world = game.engine.world();
    world.requestSceneChange("Fuzz", [&](lk::World& w) { lk::SceneLibrary::build(w, *scene); });
    // The first frame loads the scene at its end; the next ones start, step and draw it.
    for (int i = 0; i < kFramesToPlay; ++i) game.engine.frame(1.0 / 60.0);
    // Loading it again unloads everything the first load made.
    world.requestSceneChange("Fuzz", [&](lk::World& w) { lk::SceneLibrary::build(w, *scene); });
    game.engine.frame(1.0 / 60.0);
    return 0;
}
