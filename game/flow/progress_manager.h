// The player's progress in the preferences store: the state of each level and the last level.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace lk {

class PreferencesStore;

// Holds nothing in memory: every read asks the preferences store and every write goes straight
// into it. One per scene, made by the first use of Instance and gone with that scene.
class ProgressManager : public Component {
public:
    static constexpr const char* kTypeName = "ProgressManager";
    static void describe(TypeBuilder<ProgressManager>& type);

    class LevelState {
    public:
        enum class state : int { Closed = 0, Available = 1, Opened = 2 };
    };

    static ProgressManager* Instance();

    // Logs "level <id> has been opened<state name>" whatever the state.
    void setLevelState(int levelId, LevelState::state state);
    // 1 or 2 as stored; every other stored value, and an absent key, reads as 0 (Closed).
    int getLevelState(int levelNumber);
    void setLastLevel(int levelId);
    // Never below 1, so a fresh installation continues with level 1.
    int getLastLevel();
    // Requests the level's scene; false when it cannot be loaded (the first level's scene is
    // then requested instead).
    bool loadLevel(int levelId);
    bool StageIsOpen(int stageNumber);

    // "level" + the three-digit level id text + ".state".
    static std::string levelKey(int levelId);
    static const char* stateName(LevelState::state state);
};

// The current world's preferences store; null, with one error line, in a world without a
// platform.
PreferencesStore* gamePreferences();

}  // namespace lk
