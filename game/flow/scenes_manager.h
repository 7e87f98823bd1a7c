// Every change of scene, and the scene table that maps level ids to scene names.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/level_table.h"

namespace lk {

// Made on first use of Instance and kept across scene loads. A scene load requested here
// takes effect when the world next changes scenes (the end of the frame), and it sets the time
// scale back to 1 as it builds the new scene: a level left while paused must not start the
// next one with game time stopped.
class ScenesManager : public Component {
public:
    static constexpr const char* kTypeName = "ScenesManager";
    static void describe(TypeBuilder<ScenesManager>& type);

    static constexpr int kLevelCount = kLevelTableSize;

    static ScenesManager* Instance();

    // Switches multi-touch back on, then requests `targetSceneName` when the build can load
    // it (true); otherwise requests the first level's scene and returns false.
    bool changeScene(const std::string& targetSceneName);
    // Requests the running scene again, by its name.
    void reloadScene();
    std::string getCurrentLevelName() const;
    // The table entry of a 1-based id; for an id outside the table a name that no scene has,
    // beginning with "MenuLevels".
    std::string getLevelById(int id) const;
    // The 1-based position of the first entry equal to `levelName`; 1 when none is.
    static int getIdByLevelName(const std::string& levelName);
    bool isGameScene(const std::string& sceneName) const;
    // Whether the build holds a loadable scene for the level id; false for ids outside the
    // table. A room still to come is asked about quietly; a broken scene file logs its error.
    bool isLevelBuilt(int id);
    // Requests the main menu, which then tells the player that more rooms are coming: the way
    // out of a room whose next room is not built yet.
    void openMenuWithMoreRoomsNote();
    // Whether the main menu should show that note; asking clears it, so it shows once.
    bool takeMoreRoomsNote();
    bool isRunGameScene() const { return isGameScene(getCurrentLevelName()); }
    static int getLevelsCount() { return kLevelCount; }

    // The scene table: entry i is the scene of level id i + 1.
    static const std::array<std::string, kLevelCount>& levelAssociation();

private:
    // Requests `sceneName` with the time-scale reset; false, with the library's error line,
    // when the scene cannot be loaded.
    bool requestScene(const std::string& sceneName);
    // Waits closeDuration seconds of game time, then requests the scene without the checks of
    // changeScene. Nothing starts it.
    Routine waitForOpen(std::string targetSceneName);

    float closeDuration = 0;
    // Kept here because the scene manager outlives the scene load between the room and the menu.
    bool moreRoomsNotePending = false;
};

}  // namespace lk
