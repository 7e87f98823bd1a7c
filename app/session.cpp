// Putting a run of the game together.
#include "app/session.h"

#include "engine/input/input_system.h"
#include "engine/platform/platform.h"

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
    auto& input = world.setService(std::make_unique<InputSystem>(session->scriptedInput_));
    session->engine_->attachSystem(input);
    return session;
}

Session::~Session() { engine_.reset(); }

bool Session::requestScene(const std::string& name) {
    (void)name;
    return false;
}

void Session::frame() { engine_->frame(1.0 / 60.0); }

}  // namespace lk
