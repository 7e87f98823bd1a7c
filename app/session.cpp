// Putting a run of the game together: the back ends are chosen here and nowhere else.
#include "app/session.h"

#include <vector>

#include "engine/ads/ad_simulation.h"
#include "engine/ads/simulated_ad_networks.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/sdl_system_services.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/fps_overlay.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_offscreen_renderer.h"
#include "engine/render/sdl_window_renderer.h"
#include "engine/runtime/runtime_assembly.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/flow/scenes_manager.h"
#include "game/setup/install_game.h"

namespace lk {

std::unique_ptr<Session> Session::open(const SessionConfig& config, std::string& error) {
    PreferencesStore::OpenResult opened = PreferencesStore::open(config.dataDir);
    if (!opened.ok()) {
        error =
            "cannot open the preferences store in " + config.dataDir.string() + ": " + opened.error;
        return nullptr;
    }
    std::unique_ptr<Session> session(new Session());
    session->preferences_ = std::move(opened.store);
    session->scripted_ = config.scripted;
    session->random_.reseed(config.seed);
    session->engine_ = std::make_unique<Engine>();
    if (!session->openBackEnds(config, error)) return nullptr;
    return session;
}

bool Session::openBackEnds(const SessionConfig& config, std::string& error) {
    World& world = engine_->world();
    // The desktop game stands for the desktop players; headless runs are neither.
    CoreStatics::of(world).constIsDesktop = !config.headless;
    if (config.headless) {
        // Without --lang a headless run speaks English as if that were the system's language.
        system_ = std::make_unique<NullSystemServices>(
            config.language.empty() ? "en" : config.language, !config.language.empty());
        renderer_ = std::make_unique<NullRenderer>();
    } else {
        RenderResult result;
        WindowSettings settings;
        settings.fitDisplay = true;
        settings.renderer = config.renderer;
        auto window = SdlWindowRenderer::create({}, settings, result);
        if (!window) {
            error = "cannot open the game window: " + result.error;
            return false;
        }
        window_ = window.get();
        renderer_ = std::move(window);
        SdlWindowRenderer* w = window_;
        windowInput_ = SdlInputSource::create([w](int x, int y) {
            return w->windowToView(static_cast<float>(x), static_cast<float>(y));
        });
        SdlSystemServicesOptions options;
        if (!config.language.empty()) options.languageOverride = config.language;
        options.viewWidthPixels = [w] { return static_cast<int>(w->outputPixelSize().x); };
        system_ = makeSdlSystemServices(std::move(options));
    }

    // Advertisements come from simulated networks: scripted runs fill only with --ads (after
    // 0.5 s, closing 1 s after showing), the desktop game unless --no-ads.
    SimulatedAdSettings ads =
        config.headless || config.recording
            ? (config.ads ? SimulatedAdSettings::scripted() : SimulatedAdSettings::off())
            : (config.ads ? SimulatedAdSettings::desktop() : SimulatedAdSettings::off());
    ads.screenDpi = system_->screenDpi();

    RuntimeParts parts;
    parts.input = (scripted_ || !windowInput_) ? static_cast<InputSource*>(&scriptedInput_)
                                               : windowInput_.get();
    if (config.recording && !scripted_ && windowInput_) {
        recording_ = std::make_unique<RecordingInputSource>(*windowInput_);
        parts.input = recording_.get();
    }
    parts.preferences = &*preferences_;
    parts.system = system_.get();
    parts.random = &random_;
    parts.assetDir = config.assetDir;
    parts.animationRoot = config.assetDir;
    parts.audio = openAudioDevice(config.headless);
    parts.renderer = renderer_.get();
    parts.spritesRoot = config.assetDir / "sprites";
    // Headless, nothing would show the drawing; screenshots draw their frame themselves.
    parts.drawsEveryFrame = !config.headless;
    parts.screenshots = makeOffscreenScreenshots();
    parts.firstAdNetwork = std::make_unique<SimulatedFirstAdNetwork>(ads);
    parts.secondAdNetwork = std::make_unique<SimulatedSecondAdNetwork>(ads);
    parts.showAdPlaceholders = !config.headless;
    if (window_ != nullptr && !config.rasterCache.empty())
        window_->useRasterCache(config.rasterCache);
    assembleRuntime(*engine_, std::move(parts));
    installGame(world);
    return true;
}

Session::~Session() {
    // The engine's systems refer to the back ends; they go first.
    engine_.reset();
}

bool Session::requestScene(const std::string& name) {
    world().makeCurrent();
    ScenesManager* manager = ScenesManager::Instance();
    if (!manager) return false;
    // A missing scene falls back as the game's own buttons do; only when even the fallback
    // is not part of the build does nothing load.
    manager->changeScene(name);
    return world().sceneChangePending();
}

void Session::pumpWindow() {
    if (!windowInput_ || !scripted_) return;
    // A scripted desktop run still answers the window: events are read and dropped.
    std::vector<InputEvent> ignored;
    windowInput_->collect(ignored);
}

void Session::frame(double realDelta) {
    pumpWindow();
    engine_->frame(realDelta);
    if (AudioSystem* audio = world().service<AudioSystem>()) audio->device().setSuspended(false);
    if (windowInput_ && windowInput_->takeFullScreenToggle() && window_) {
        window_->toggleFullscreen();
    }
    if (windowInput_ && windowInput_->takeOverlayToggle()) FpsOverlay::toggle(world());
}

bool Session::windowActive() const {
    return !windowInput_ || windowInput_->windowActive();
}

void Session::idle() {
    std::vector<InputEvent> ignored;
    if (windowInput_) windowInput_->collect(ignored);
    if (AudioSystem* audio = world().service<AudioSystem>()) {
        audio->device().setSuspended(!windowActive());
    }
}

bool Session::presentWaitsForDisplay() const {
    return window_ && window_->vsync();
}

bool Session::windowClosed() const {
    return (windowInput_ && windowInput_->quitRequested()) ||
           (!scripted_ && system_->quitRequested());
}

std::optional<Vec2> Session::screenPointOf(SceneObject& object) {
    Camera* camera = Camera::main(world());
    for (Collider2D* collider : object.getComponents<Collider2D>()) {
        if (!collider->enabled()) continue;
        if (!camera) return std::nullopt;
        Vec2 centre = collider->worldCenter();
        return camera->worldToScreen({centre.x, centre.y, object.worldPosition().z}).xy();
    }
    // A UI widget's click area counts as its collider; the UI kit knows which camera draws it.
    UiSystem* ui = world().service<UiSystem>();
    if (ui && (UiRoot::of(object) || object.getComponent<BoxCollider>())) {
        return ui->screenPointOf(object);
    }
    if (!camera) return std::nullopt;
    return camera->worldToScreen(object.worldPosition()).xy();
}

Vec2 Session::positionOf(SceneObject& object) {
    UiSystem* ui = world().service<UiSystem>();
    return ui && UiRoot::of(object) ? ui->uiPositionOf(object) : object.worldPosition().xy();
}

bool Session::writeScreenshot(const std::filesystem::path& file, std::string& error) {
    DrawSystem* draw = world().service<DrawSystem>();
    if (!draw) {
        error = "nothing draws in this run";
        return false;
    }
    return draw->writeScreenshot(world(), file.string(), error);
}

}  // namespace lk
