// Scene requests with the fallback to the first level, and the 100-entry scene table.
#include "game/flow/scenes_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_library.h"

namespace lk {

namespace {

std::array<std::string, ScenesManager::kLevelCount> makeTable() {
    std::array<std::string, ScenesManager::kLevelCount> table;
    auto levelName = [](int n) {
        std::string digits = std::to_string(n);
        return "Level" + std::string(3 - digits.size(), '0') + digits;
    };
    for (int id = 1; id <= 30; ++id) table[id - 1] = levelName(id);
    // Ids 31 to 100, ten a row. The tail repeats 22 of the first 30 rooms and names others
    // that the build may lack.
    // clang-format off
    const int tail[70] = {
        15, 94, 92, 38, 24, 29, 79, 57, 63, 40,
        85, 36, 73, 54, 96, 82, 13, 68, 100, 51,
        11, 43, 77, 16, 18, 23, 71, 52, 2, 66,
        91, 9, 69, 67, 26, 39, 70, 78, 22, 25,
        17, 30, 84, 42, 10, 31, 93, 41, 21, 8,
        28, 33, 61, 14, 60, 95, 99, 34, 56, 32,
        53, 35, 59, 72, 102, 81, 46, 7, 6, 98};
    // clang-format on
    for (int i = 0; i < 70; ++i) table[30 + i] = levelName(tail[i]);
    return table;
}

}  // namespace

void ScenesManager::describe(TypeBuilder<ScenesManager>& type) {
    type.base<Component>()
        .method("changeScene", &ScenesManager::changeScene)
        .method("reloadScene", &ScenesManager::reloadScene);
}

const std::array<std::string, ScenesManager::kLevelCount>& ScenesManager::levelAssociation() {
    static const std::array<std::string, kLevelCount> table = makeTable();
    return table;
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
        SceneLibrary::build(w, *prepared);
    });
    return true;
}

bool ScenesManager::changeScene(const std::string& targetSceneName) {
    if (Input* input = InputSystem::current()) input->setMultiTouchEnabled(true);
    if (requestScene(targetSceneName)) return true;
    requestScene(levelAssociation()[0]);
    return false;
}

void ScenesManager::reloadScene() {
    requestScene(getCurrentLevelName());
}

Routine ScenesManager::waitForOpen(std::string targetSceneName) {
    co_await waitSeconds(closeDuration);
    requestScene(targetSceneName);
}

std::string ScenesManager::getCurrentLevelName() const {
    return world().sceneName();
}

std::string ScenesManager::getLevelById(int id) const {
    if (id < 1 || id > kLevelCount) {
        return "MenuLevels" + std::string("Index ") + std::to_string(id - 1) +
               " is outside the scene table of " + std::to_string(kLevelCount) + " levels";
    }
    return levelAssociation()[static_cast<std::size_t>(id - 1)];
}

int ScenesManager::getIdByLevelName(const std::string& levelName) {
    const auto& table = levelAssociation();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == levelName) return static_cast<int>(i) + 1;
    }
    return 1;
}

bool ScenesManager::isGameScene(const std::string& sceneName) const {
    return sceneName.rfind("Level", 0) == 0;
}

}  // namespace lk
