// The start hint: its table, the text at the scene's start and the closing animation.
#include "game/hints/hint_to_start_level.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/tween.h"
#include "game/hints/help_panel_text.h"

namespace lk {

// Puts the current level's hint into the scroll view when the scene starts, and on exit slides the
// panel away, fades its companions and switches the object off. The level key is settled first,
// then the table is loaded once, then the text is looked up and shown. DisableHelpPanel has to be
// registered here under the name that exitHintClick passes to invoke.
void HintToStartLevel::describe(TypeBuilder<HintToStartLevel>& type) {
    type.base<Component>()
        .field("hintToStartLevelpPanel", &HintToStartLevel::hintToStartLevelpPanel)
        .field("stage", &HintToStartLevel::stage)
        .field("helpedMan", &HintToStartLevel::helpedMan)
        .field("exitButton", &HintToStartLevel::exitButton)
        .field("bleckBecground", &HintToStartLevel::bleckBecground)
        .field("scrollViewLabel", &HintToStartLevel::scrollViewLabel)
        .field("scrollView", &HintToStartLevel::scrollView)
        .field("textKey", &HintToStartLevel::textKey)
        .method("initDictionary", &HintToStartLevel::initDictionary)
        .method("ShowLevelHint", &HintToStartLevel::ShowLevelHint)
        .method("exitHintClick", &HintToStartLevel::exitHintClick)
        .method("DisableHelpPanel", &HintToStartLevel::DisableHelpPanel);
}

void HintToStartLevel::start() {
    currentLevelNumber = currentLevelKey(textKey);
    initDictionary();
    ShowLevelHint();
}

void HintToStartLevel::initDictionary() {
    // Both start and ShowLevelHint come through here. Remembering a failure keeps a missing table
    // from being loaded, and its error logged, a second time.
    if (dictionaryLevelsHelp || loadFailed_) return;
    dictionaryLevelsHelp = loadHelpTable(kRussianResource, kEnglishResource);
    loadFailed_ = !dictionaryLevelsHelp;
}

void HintToStartLevel::ShowLevelHint() {
    initDictionary();
    // Without a table or a text for this level the label keeps the text the scene gave it.
    if (!dictionaryLevelsHelp) return;
    // ShowLevelHint is registered for outside calls and may run before start, when the key is
    // still empty.
    if (currentLevelNumber.empty()) currentLevelNumber = currentLevelKey(textKey);
    auto found = dictionaryLevelsHelp->find(currentLevelNumber);
    if (found == dictionaryLevelsHelp->end()) {
        log::error("HintToStartLevel: the start-hint table has no hint for level " +
                   currentLevelNumber);
        return;
    }
    showPanelText("HintToStartLevel on \"" + object().name() + "\"", scrollViewLabel.get(),
                  stage.get(), scrollView.get(), found->second);
}

void HintToStartLevel::exitHintClick() {
    if (SceneObject* panel = hintToStartLevelpPanel.get()) {
        Vec3 at = panel->worldPosition();
        // Only the height changes: the panel goes to y 800 and keeps its x and z.
        Tween::position(*panel, Vec3(at.x, 800, at.z), animationDuration);
    }
    for (const ObjectRef& faded : {helpedMan, exitButton, bleckBecground}) {
        if (SceneObject* o = faded.get()) Tween::alpha(*o, 0, animationDuration);
    }
    // The delay is fixed and does not follow animationDuration, so a change to one calls for a
    // look at the other.
    invoke("DisableHelpPanel", 0.51);
}

void HintToStartLevel::DisableHelpPanel() {
    object().setActive(false);
}

}  // namespace lk
