// Putting a run of the game together.
#include "app/session.h"

#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_components.h"

namespace lk {

std::unique_ptr<Session> Session::open(const SessionConfig& config, std::string& error) {
    PreferencesStore::OpenResult opened = PreferencesStore::open(config.dataDir);
    if (!opened.ok()) {
        error = "cannot open the preferences store in " + config.dataDir.string() + ": " +
                opened.error;
        return nullptr;
    }
    std::unique_ptr<Session> session(new Session());
    session->preferences_ = std::move(opened.store);
    session->system_ = std::make_unique<NullSystemServices>(config.language);
    session->random_.reseed(config.seed);
    session->engine_ = std::make_unique<Engine>();

    World& world = session->world();
    world.setService(std::make_unique<Platform>(*session->preferences_, *session->system_,
                                                session->random_));
    registerRenderComponents();
    // The order of attachment is the order within each frame step: input is read before
    // anything that looks at it.
    auto& input = world.setService(std::make_unique<InputSystem>(session->scriptedInput_));
    session->engine_->attachSystem(input);
    session->renderer_ = std::make_unique<NullRenderer>();
    auto& draw = world.setService(
        std::make_unique<DrawSystem>(*session->renderer_, config.assetDir / "sprites"));
    session->engine_->attachSystem(draw);
    return session;
}

Session::~Session() { engine_.reset(); }

bool Session::requestScene(const std::string& name) {
    (void)name;
    return false;
}

void Session::frame() { engine_->frame(1.0 / 60.0); }

std::optional<Vec2> Session::screenPointOf(SceneObject& object) {
    Camera* camera = Camera::main(world());
    if (!camera) return std::nullopt;
    return camera->worldToScreen(object.worldPosition()).xy();
}

Vec2 Session::positionOf(SceneObject& object) { return object.worldPosition().xy(); }

bool Session::writeScreenshot(const std::filesystem::path& file, std::string& error) {
    DrawSystem* draw = world().service<DrawSystem>();
    if (!draw) {
        error = "nothing draws in this run";
        return false;
    }
    return draw->writeScreenshot(world(), file.string(), error);
}

}  // namespace lk
