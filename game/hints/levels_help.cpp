// The help panel: table loading, the rewarded unlock, the slide out and translated texts.
#include "game/hints/levels_help.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/hints/help_panel_text.h"
#include "game/hints/rewarded_ads.h"

namespace lk {

namespace {

// The UI element around the label: its nearest ancestor that is a widget or a scroll view, or
// else its parent.
std::string enclosingElementName(const UiLabel* label) {
    // A missing label gives an empty name, which showHelp can still append to its log line.
    if (!label) return "";
    SceneObject* parent = label->object().parent();
    // The walk starts at the parent, so the label, a UI element itself, never reports its own
    // name.
    for (SceneObject* o = parent; o; o = o->parent()) {
        if (o->getComponent<UiWidget>() || o->getComponent<ScrollView>()) return o->name();
    }
    // Reached when no ancestor carries a widget or a scroll view. A label at the root has no
    // parent either and gives an empty name.
    return parent ? parent->name() : "";
}

}  // namespace

void LevelsHelp::describe(TypeBuilder<LevelsHelp>& type) {
    type.base<Component>()
        .field("helpPanel", &LevelsHelp::helpPanel)
        .field("stage", &LevelsHelp::stage)
        .field("vkFbLink", &LevelsHelp::vkFbLink)
        .field("hintWindow", &LevelsHelp::hintWindow)
        .field("scrollViewLabel", &LevelsHelp::scrollViewLabel)
        .field("scrollView", &LevelsHelp::scrollView)
        .field("rewardReceived", &LevelsHelp::rewardReceived)
        .field("textKey", &LevelsHelp::textKey)
        .method("initDictionary", &LevelsHelp::initDictionary)
        .method("showHelp", &LevelsHelp::showHelp)
        .method("showHelpWithFinishedRewarded", &LevelsHelp::showHelpWithFinishedRewarded)
        .method("exitHelpClick", &LevelsHelp::exitHelpClick)
        .method("disableHelpPanel", &LevelsHelp::disableHelpPanel);
}

// showHelpWithFinishedRewarded and lookup repeat these two steps when needed, so a call that
// arrives before start still finds its key and table.
void LevelsHelp::start() {
    currentLevelNumber = currentLevelKey(textKey);
    initDictionary();
}

void LevelsHelp::initDictionary() {
    // Either outcome of the first attempt ends later calls here, so the resource is read at most
    // once per component however often lookup asks for it.
    if (dictionaryLevelsHelp || loadFailed_) return;
    dictionaryLevelsHelp = loadHelpTable(kRussianResource, kEnglishResource);
    loadFailed_ = !dictionaryLevelsHelp;
}

// The result points into the loaded table, which is not replaced once it is set. Null means either
// no table or no such key; a caller that must tell them apart checks dictionaryLevelsHelp
// afterwards.
const std::string* LevelsHelp::lookup(const std::string& key) {
    initDictionary();
    if (!dictionaryLevelsHelp) return nullptr;
    auto found = dictionaryLevelsHelp->find(key);
    return found == dictionaryLevelsHelp->end() ? nullptr : &found->second;
}

// Before the unlock a press only requests the advertisement, and the panel is filled later through
// showHelpWithFinishedRewarded. With no partner installed neither branch runs and the hint stays
// locked.
void LevelsHelp::showHelp() {
    // A faulty partner must not keep the button from working next time.
    try {
        if (rewardReceived) {
            showHelpWithFinishedRewarded();
        } else if (RewardedAdRequests* ads = HintPartners::of(world()).rewardedAds()) {
            ads->ShowRewardedAd();
        }
    } catch (const std::exception& e) {
        log::error(std::string("LevelsHelp: the hint button failed: ") + e.what());
    } catch (...) {
        log::error("LevelsHelp: the hint button failed");
    }
    // Runs after every press, including one whose exception was caught above. The name follows
    // without a space: an element "Panel" is logged as "namePanel".
    log::info("name" + enclosingElementName(scrollViewLabel.get()));
}

void LevelsHelp::showHelpWithFinishedRewarded() {
    // The link and the window are switched before the text is looked up, so they stay switched
    // even when no hint is found.
    if (SceneObject* link = vkFbLink.get()) link->setActive(false);
    if (SceneObject* window = hintWindow.get()) window->setActive(true);
    // The key is still empty if the reward arrives before start has run.
    if (currentLevelNumber.empty()) currentLevelNumber = currentLevelKey(textKey);
    const std::string* text = lookup(currentLevelNumber);
    if (!text) {
        // Without a text the hint counts as not shown, so a later call may try again.
        if (dictionaryLevelsHelp)
            log::error("LevelsHelp: the help table has no hint for level " + currentLevelNumber);
        return;
    }
    showPanelText("LevelsHelp on \"" + object().name() + "\"", scrollViewLabel.get(), stage.get(),
                  scrollView.get(), *text);
    // Without a label the hint counts as not shown: rewardReceived stays as it was, and showHelp
    // goes on asking for an advertisement until a call gets past this line.
    if (!scrollViewLabel) return;
    rewardReceived = true;
}

void LevelsHelp::exitHelpClick() {
    if (SceneObject* panel = helpPanel.get()) {
        // Only the height changes: the panel slides to y = 800 in world space and keeps its own x
        // and z.
        Vec3 at = panel->worldPosition();
        Tween::position(*panel, Vec3(at.x, 800, at.z), animationDuration);
    }
    // The delay is just longer than the 0.5 seconds of animationDuration, so the panel is switched
    // off after the slide has ended. A longer slide needs a longer delay here, or it is cut short.
    invoke("disableHelpPanel", 0.51);
}

void LevelsHelp::disableHelpPanel() {
    if (SceneObject* panel = helpPanel.get()) panel->setActive(false);
}

// Returns a copy, and an empty string for a missing key as well as for a missing table. Unlike the
// hint, a missing key is not logged here.
std::string LevelsHelp::getTranslateFromDictionary(const std::string& key) {
    const std::string* text = lookup(key);
    return text ? *text : std::string();
}

}  // namespace lk
