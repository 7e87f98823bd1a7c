// The help panel of a level: the level's hint, locked until a rewarded advertisement paid out
// in this visit, and the translated texts that level scripts ask for.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "game/hints/help_table.h"

namespace lk {

// Lives and dies with its scene, so a reload or restart locks the hint again.
class LevelsHelp : public Component {
public:
    static constexpr const char* kTypeName = "LevelsHelp";
    static void describe(TypeBuilder<LevelsHelp>& type);

    static constexpr const char* kRussianResource = "LevelsHelp/HelpRu";
    static constexpr const char* kEnglishResource = "LevelsHelp/HelpEn";
    // Seconds of the panel's slide out of view.
    static constexpr float animationDuration = 0.5f;

    ObjectRef helpPanel;
    ObjectRef stage;
    ObjectRef vkFbLink;
    ObjectRef hintWindow;
    Ref<UiLabel> scrollViewLabel;
    Ref<ScrollView> scrollView;
    bool rewardReceived = false;
    // The table key of a room outside the level list; empty for the current level's number.
    std::string textKey;

    void initDictionary();
    // The hint button: opens the hint at once after an unlock, else asks for the advertisement.
    void showHelp();
    // Called by the ads manager once the reward was granted, and by showHelp after the unlock.
    void showHelpWithFinishedRewarded();
    void exitHelpClick();
    void disableHelpPanel();
    // The help table's text under `key`; empty when there is none.
    std::string getTranslateFromDictionary(const std::string& key);

protected:
    void start() override;

private:
    const std::string* lookup(const std::string& key);

    std::optional<HelpTable> dictionaryLevelsHelp;
    // A failed load is reported once; later needs go on without the table.
    bool loadFailed_ = false;
    std::string currentLevelNumber;
};

}  // namespace lk
