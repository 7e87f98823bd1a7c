// The root singleton with its stage page, and the logging helper.
#include "game/flow/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/preferences_store.h"
#include "game/flow/flow_partners.h"
#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"

namespace lk {

void GameManager::describe(TypeBuilder<GameManager>& type) {
    type.base<Component>()
        .method("enable", &GameManager::enable)
        .method("disable", &GameManager::disable)
        .method("getCurrentStage", &GameManager::getCurrentStage)
        .method("setCurrentStage", &GameManager::setCurrentStage)
        .method("stageNext", &GameManager::stageNext)
        .method("stagePrevious", &GameManager::stagePrevious);
}

GameManager* GameManager::Instance() {
    // In its slot before init, which reaches the other managers, some of which ask for it.
    return World::instanceOnObject<GameManager>(containerName, World::Holder::KeptAcrossLoads,
                                                [](GameManager& made) { made.init(); });
}

void GameManager::init() {
    MusicControl* music = FlowPartners::of(world()).music();
    if (music) music->makeInstance();
    ScenesManager::Instance();
    if (music) music->updatePlaying();
}

void GameManager::start() {
    GameManager* root = world().instanceSlot<GameManager>().get();
    if (root && object().name() == containerName) return;
    Instance();
    world().destroy(*this);
}

void GameManager::setAllEnabled(bool enabled) {
    // The root object carries only the game's own components.
    for (Component* c : object().components()) {
        if (!c->destroyed()) c->setEnabled(enabled);
    }
}

void GameManager::enable() {
    setAllEnabled(true);
}
void GameManager::disable() {
    setAllEnabled(false);
}

// A stored page that does not exist (edited by hand, or from a build with more pages) reads
// as the nearest one that does; the arrows then write a valid page on the next change.
int GameManager::getCurrentStage() {
    PreferencesStore* store = gamePreferences();
    const int stored = store ? store->getInt(CURRENT_STAGE, 0) : 0;
    if (stored >= 0 && stored < stageCount) return stored;
    const int nearest = stored < 0 ? 0 : stageCount - 1;
    if (!reportedStoredStage_) {
        reportedStoredStage_ = true;
        log::error("The stored " + CURRENT_STAGE + " " + std::to_string(stored) +
                   " is not a page of the level list; showing page " + std::to_string(nearest));
    }
    return nearest;
}

void GameManager::setCurrentStage(int stageNumber) {
    if (PreferencesStore* store = gamePreferences()) store->setInt(CURRENT_STAGE, stageNumber);
}

void GameManager::stageNext() {
    int page = getCurrentStage();
    if (page >= 0 && page < stageCount - 1) setCurrentStage(page + 1);
}

void GameManager::stagePrevious() {
    int page = getCurrentStage();
    if (page >= 1 && page <= stageCount - 1) setCurrentStage(page - 1);
}

void LogManager::describe(TypeBuilder<LogManager>& type) {
    type.base<Component>().method("Log", &LogManager::Log);
}

LogManager* LogManager::Instance() {
    return World::instanceOnObject<LogManager>("LogManager", World::Holder::InScene);
}

void LogManager::Log(const std::string& text) {
    log::info(text);
}

}  // namespace lk
