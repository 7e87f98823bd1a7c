// The root singleton: makes the audio and scene managers and keeps the level menu's page.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace lk {

// Lives on "_GameManager", kept across scene loads. A GameManager placed in a scene makes the
// root singleton if needed and removes itself before its first frame, so there is only ever
// one.
class GameManager : public Component {
public:
    static constexpr const char* kTypeName = "GameManager";
    static void describe(TypeBuilder<GameManager>& type);

    static constexpr const char* containerName = "_GameManager";

    static GameManager* Instance();

    void enable();
    void disable();
    int getStageCount() const { return stageCount; }
    int getCurrentStage();
    void setCurrentStage(int stageNumber);
    void stageNext();
    void stagePrevious();

protected:
    void start() override;

private:
    void init();
    void setAllEnabled(bool enabled);

    std::string CURRENT_STAGE = "CurrentStage";
    static constexpr int stageCount = 4;
    // A stored page out of range is logged once per game manager, not at every read.
    bool reportedStoredStage_ = false;
};

// The scene-wide logging helper, remade in each scene on first use.
class LogManager : public Component {
public:
    static constexpr const char* kTypeName = "LogManager";
    static void describe(TypeBuilder<LogManager>& type);

    static LogManager* Instance();
    // An ordinary line of the engine log.
    void Log(const std::string& text);
};

}  // namespace lk
