// Scene requests with the fallback to the first level, and the 100-entry scene table.
#include "game/flow/scenes_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_library.h"
#include "game/core/level_table.h"

namespace lk {

namespace {

// Prepares a scene while the old one still runs, then leaves the switch to the world. Public
// requests end in requestScene, which reports whether the scene could be prepared; changeScene
// adds the fallback to it. Level ids count from 1 and are turned into scene names through the
// shared table. The note about more rooms is a flag that waits in this object from the request
// until the menu takes it.
constexpr const char* kMainMenu = "MainMenu";

}  // namespace

void ScenesManager::describe(TypeBuilder<ScenesManager>& type) {
    type.base<Component>()
        .method("changeScene", &ScenesManager::changeScene)
        .method("reloadScene", &ScenesManager::reloadScene);
}

const std::array<std::string, ScenesManager::kLevelCount>& ScenesManager::levelAssociation() {
    return levelTable();
}

ScenesManager* ScenesManager::Instance() {
    return World::instanceOnObject<ScenesManager>("ScenesManager", World::Holder::KeptAcrossLoads);
}

bool ScenesManager::requestScene(const std::string& sceneName) {
    SceneService* scenes = world().service<SceneService>();
    if (!scenes) {
        log::error("ScenesManager: no scene library in this world, \"" + sceneName +
                   "\" cannot be loaded");
        return false;
    }
    std::string error;
    // Preparing comes before the change is requested, so a scene that cannot be loaded leaves the
    // running one in place.
    std::shared_ptr<const PreparedScene> prepared = scenes->library().prepare(sceneName, &error);
    if (!prepared) {
        log::error(error.empty() ? "ScenesManager: scene \"" + sceneName + "\" cannot be loaded"
                                 : error);
        return false;
    }
    // The reset runs at the load, not now: a pause that the old scene still applies before
    // the frame ends cannot stop the new scene.
    world().requestSceneChange(sceneName, [prepared](World& w) {
        w.time().setTimeScale(1);
        // The lambda owns a share of the prepared scene, which keeps it alive after requestScene
        // has returned.
        SceneLibrary::build(w, *prepared);
    });
    return true;
}

bool ScenesManager::changeScene(const std::string& targetSceneName) {
    if (Input* input = InputSystem::current()) input->setMultiTouchEnabled(true);
    if (requestScene(targetSceneName)) return true;
    // Entry 0 is level id 1. Its own result is dropped, because the return value speaks of the
    // target only.
    requestScene(levelAssociation()[0]);
    return false;
}

void ScenesManager::reloadScene() {
    // Skips changeScene, so a failure here brings no fallback and the multi-touch setting stays as
    // it is.
    requestScene(getCurrentLevelName());
}

// The name is taken by value because the coroutine still needs it after the wait, when a caller's
// string may be gone.
Routine ScenesManager::waitForOpen(std::string targetSceneName) {
    co_await waitSeconds(closeDuration);
    requestScene(targetSceneName);
}

std::string ScenesManager::getCurrentLevelName() const {
    return world().sceneName();
}

std::string ScenesManager::getLevelById(int id) const {
    if (id < 1 || id > kLevelCount) {
        // For id 101 this gives "MenuLevelsIndex 100 is outside the scene table of 100 levels",
        // which explains itself when it turns up in a load error.
        return "MenuLevels" + std::string("Index ") + std::to_string(id - 1) +
               " is outside the scene table of " + std::to_string(kLevelCount) + " levels";
    }
    return levelAssociation()[static_cast<std::size_t>(id - 1)];
}

bool ScenesManager::isLevelBuilt(int id) {
    if (id < 1 || id > kLevelCount) return false;
    SceneService* scenes = world().service<SceneService>();
    return scenes && scenes->library().hasLoadableScene(getLevelById(id));
}

void ScenesManager::openMenuWithMoreRoomsNote() {
    // Set before the change; it stays set until takeMoreRoomsNote is called, however the request
    // ends.
    moreRoomsNotePending = true;
    changeScene(kMainMenu);
}

bool ScenesManager::takeMoreRoomsNote() {
    bool pending = moreRoomsNotePending;
    moreRoomsNotePending = false;
    return pending;
}

int ScenesManager::getIdByLevelName(const std::string& levelName) {
    return levelIdOfScene(levelName);
}

bool ScenesManager::isGameScene(const std::string& sceneName) const {
    // Searching backwards from position 0 can match only at the start, so "Level7" passes and
    // "MenuLevels" does not.
    return sceneName.rfind("Level", 0) == 0;
}

}  // namespace lk
