// Putting the engine's modules together for one run.
#include "engine/runtime/runtime_assembly.h"

#include <cassert>
#include <utility>

#include "engine/ads/ad_networks.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/sprite_properties.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_system.h"
#include "engine/render/render_components.h"
#include "engine/runtime/scene_fade_in.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace lk {
namespace {

// Registers the component types, then turns RuntimeParts into services and frame systems on the
// engine, adding each only when its part is present or its setting asks for it. The input system
// is the exception and is always added. Back ends passed as plain pointers stay with the caller
// and must outlive the engine, while the audio device, the screenshot target and the ad networks
// are moved out of parts.
void registerEngineComponents() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerAudioComponents();
    registerAnimationComponents();
    registerSpriteAnimationProperties();
    registerUiComponents();
}

}  // namespace

void assembleRuntime(Engine& engine, RuntimeParts parts) {
    assert(parts.input && "a run reads its input from somewhere");
    assert(static_cast<bool>(parts.firstAdNetwork) == static_cast<bool>(parts.secondAdNetwork));
    registerEngineComponents();
    World& world = engine.world();
    world.makeCurrent();
    // Platform takes all three by reference; with only one or two set it is left out without an
    // error.
    if (parts.preferences && parts.system && parts.random) {
        engine.add(std::make_unique<Platform>(*parts.preferences, *parts.system, *parts.random));
    }
    if (parts.assetDir) engine.add(std::make_unique<SceneService>(*parts.assetDir));
    engine.add(std::make_unique<InputSystem>(*parts.input));
    if (parts.sceneFadeInSeconds > 0) {
        engine.add(std::make_unique<SceneFadeIn>(world, parts.sceneFadeInSeconds));
    }
    if (parts.ui) engine.add(std::make_unique<UiSystem>(world));
    if (parts.physics) engine.add(std::make_unique<PhysicsSystem>(world));
    if (parts.animationRoot) {
        engine.add(std::make_unique<AnimationSystem>(parts.animationRoot->string()));
    }
    if (parts.audio) engine.add(std::make_unique<AudioSystem>(std::move(parts.audio)));
    if (parts.renderer) {
        // The engine owns the draw system once add returns, and the reference still points at that
        // same object, so it can be set up here.
        auto& draw = engine.add(std::make_unique<DrawSystem>(*parts.renderer, parts.spritesRoot));
        draw.setDrawsEveryFrame(parts.drawsEveryFrame);
        draw.setScreenshotTarget(std::move(parts.screenshots));
    }
    // With NDEBUG the assert above is compiled out, and a single network on its own then adds
    // nothing.
    if (parts.firstAdNetwork && parts.secondAdNetwork) {
        engine.add(std::make_unique<AdNetworks>(world, std::move(parts.firstAdNetwork),
                                                std::move(parts.secondAdNetwork),
                                                parts.showAdPlaceholders));
    }
}

}  // namespace lk
