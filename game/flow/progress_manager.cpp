// Level states, the last level and the stage switches, read and written through the
// preferences store on every call.
#include "game/flow/progress_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/extra_manager.h"
#include "game/flow/scenes_manager.h"

namespace lk {

namespace {

// Turns each question about progress into a key and one read or write of an integer in the
// platform's store. The calls pass through readInt and writeInt, which keep working without a
// store: reads give the default and writes are dropped. Stored numbers are checked on reading, so
// odd values fall back to a closed level, level 1 or a closed stage. Loading a level is handed on
// to the scene manager.
constexpr const char* kLastLevel = "LastLevel";

int readInt(const std::string& key, int defaultValue) {
    PreferencesStore* store = gamePreferences();
    return store ? store->getInt(key, defaultValue) : defaultValue;
}

void writeInt(const std::string& key, int value) {
    if (PreferencesStore* store = gamePreferences()) store->setInt(key, value);
}

}  // namespace

PreferencesStore* gamePreferences() {
    Platform* platform = Platform::current();
    if (!platform) {
        log::error("No platform in this world: the preferences store cannot be reached");
        return nullptr;
    }
    return &platform->preferences();
}

void ProgressManager::describe(TypeBuilder<ProgressManager>& type) {
    type.base<Component>()
        .method("getLevelState", &ProgressManager::getLevelState)
        .method("setLastLevel", &ProgressManager::setLastLevel)
        .method("getLastLevel", &ProgressManager::getLastLevel)
        .method("loadLevel", &ProgressManager::loadLevel)
        .method("StageIsOpen", &ProgressManager::StageIsOpen);
}

ProgressManager* ProgressManager::Instance() {
    return World::instanceOnObject<ProgressManager>("ProgressManager", World::Holder::InScene);
}

std::string ProgressManager::levelKey(int levelId) {
    ExtraManager* extra = ExtraManager::Instance();
    // The extra manager decides the id text; without one the plain decimal number is used, so 7
    // gives "level7.state".
    std::string idText = extra ? extra->getLevelId(levelId) : std::to_string(levelId);
    return "level" + idText + ".state";
}

const char* ProgressManager::stateName(LevelState::state state) {
    switch (state) {
        case LevelState::state::Closed:
            return "Closed";
        case LevelState::state::Available:
            return "Available";
        case LevelState::state::Opened:
            return "Opened";
    }
    return "";
}

void ProgressManager::setLevelState(int levelId, LevelState::state state) {
    // Overwrites without comparing, so a caller can also lower a state, for example from Opened
    // (2) to Available (1).
    writeInt(levelKey(levelId), static_cast<int>(state));
    ExtraManager* extra = ExtraManager::Instance();
    std::string idText = extra ? extra->getLevelId(levelId) : std::to_string(levelId);
    log::info("level " + idText + " has been opened" + stateName(state));
}

int ProgressManager::getLevelState(int levelNumber) {
    int stored = readInt(levelKey(levelNumber), 0);
    if (stored == 1) return 1;
    if (stored == 2) return 2;
    return 0;
}

void ProgressManager::setLastLevel(int levelId) {
    writeInt(kLastLevel, levelId);
}

int ProgressManager::getLastLevel() {
    int stored = readInt(kLastLevel, 0);
    // An absent key, 0 or -3 all give 1, and 5 gives 5. There is no upper limit here.
    return stored >= 2 ? stored : 1;
}

bool ProgressManager::loadLevel(int levelId) {
    ScenesManager* scenes = ScenesManager::Instance();
    if (!scenes) return false;
    // An id outside the table, such as 101, becomes a name that no scene has, so changeScene takes
    // its fallback and returns false.
    return scenes->changeScene(scenes->getLevelById(levelId));
}

bool ProgressManager::StageIsOpen(int stageNumber) {
    int stored = readInt("Stage" + std::to_string(stageNumber) + "isOpen", 0);
    if (stored == 1) return true;
    // Stage 1 is open whatever is stored, even 0. Stage 2 opens only when "Stage2isOpen" holds 1.
    return stageNumber == 1;
}

}  // namespace lk
