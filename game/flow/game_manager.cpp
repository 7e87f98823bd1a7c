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
    World* world = World::current();
    if (!world) return nullptr;
    if (GameManager* existing = world->instanceSlot<GameManager>().get()) return existing;
    return spawn();
}

GameManager* GameManager::spawn() {
    World& world = *World::current();
    SceneObject& holder = world.createObject(containerName);
    world.keepAcrossLoads(holder);
    GameManager* made = holder.addComponent<GameManager>();
    world.instanceSlot<GameManager>() = made;
    made->init();
    return made;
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

int GameManager::getCurrentStage() {
    PreferencesStore* store = gamePreferences();
    return store ? store->getInt(CURRENT_STAGE, 0) : 0;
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
    World* world = World::current();
    if (!world) return nullptr;
    Ref<LogManager>& slot = world->instanceSlot<LogManager>();
    if (LogManager* existing = slot.get()) return existing;
    SceneObject& holder = world->createObject("LogManager");
    LogManager* made = holder.addComponent<LogManager>();
    slot = made;
    return made;
}

void LogManager::Log(const std::string& text) {
    log::info(text);
}

}  // namespace lk
