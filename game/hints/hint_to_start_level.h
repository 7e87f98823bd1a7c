// The start hint of a level: a short instruction shown as the scene starts, slid away and
// faded out when the player closes it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "game/hints/help_table.h"

namespace lk {

// Sits on the root object of the start-hint UI, which it deactivates as a whole when closed.
class HintToStartLevel : public Component {
public:
    static constexpr const char* kTypeName = "HintToStartLevel";
    static void describe(TypeBuilder<HintToStartLevel>& type);

    static constexpr const char* kRussianResource = "LevelsHint/HintRu";
    static constexpr const char* kEnglishResource = "LevelsHint/HintEn";
    // Seconds of the closing slide and fades.
    static constexpr float animationDuration = 0.5f;

    ObjectRef hintToStartLevelpPanel;
    ObjectRef stage;
    ObjectRef helpedMan;
    ObjectRef exitButton;
    ObjectRef bleckBecground;
    Ref<UiLabel> scrollViewLabel;
    Ref<ScrollView> scrollView;
    // The table key of a room outside the level list; empty for the current level's number.
    std::string textKey;

    void initDictionary();
    void ShowLevelHint();
    void exitHintClick();
    void DisableHelpPanel();

protected:
    void start() override;

private:
    std::optional<HelpTable> dictionaryLevelsHelp;
    bool loadFailed_ = false;
    std::string currentLevelNumber;
};

}  // namespace lk
