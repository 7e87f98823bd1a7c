// Level buttons and their looks, page slides, the rotating links and the continue button.
#include "game/menus/level_select.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_widget.h"
#include "game/flow/game_manager.h"
#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"
#include "game/menus/menu_lookups.h"

namespace lk {

namespace {

using State = ProgressManager::LevelState::state;

bool hasState(ProgressManager& progress, int levelId, State state) {
    return progress.getLevelState(levelId) == static_cast<int>(state);
}

}  // namespace

void LevelButton::describe(TypeBuilder<LevelButton>& type) {
    type.base<Component>()
        .field("LevelNumberLabel", &LevelButton::LevelNumberLabel)
        .field("Closed", &LevelButton::Closed)
        .field("Opened", &LevelButton::Opened)
        .field("Available", &LevelButton::Available)
        .field("wait_updates", &LevelButton::wait_updates)
        .method("setLevelNumber", &LevelButton::setLevelNumber)
        .method("OnClick", &LevelButton::OnClick);
}

void LevelButton::setLevelNumber(int iLevelNumber) {
    currentNumber = iLevelNumber;
    UpdateButtonState();
}

void LevelButton::resetButtonNameState(int stage, int indexNumber) {
    currentNumber = indexNumber + stage * Stage::kLevelsPerStage + 1;
    UpdateButtonState();
}

void LevelButton::UpdateButtonState() {
    if (UiLabel* label = LevelNumberLabel.get()) label->setText(std::to_string(currentNumber));
    ProgressManager* progress = ProgressManager::Instance();
    if (!progress) return;
    if (currentNumber == 1 && hasState(*progress, 1, State::Closed)) {
        progress->setLevelState(1, State::Available);
    }
    SceneObject* closed = Closed.get();
    SceneObject* opened = Opened.get();
    SceneObject* available = Available.get();
    SceneObject* waiting = wait_updates.get();
    // Each look is set by its own fresh read, as the states are tested one after the other.
    auto showNumber = [&](bool openedMark, bool closedMark) {
        setEnabledOf<UiSprite>(available, false);
        setEnabledOf<UiSprite>(opened, openedMark);
        setEnabledOf<UiSprite>(closed, closedMark);
        if (UiLabel* label = LevelNumberLabel.get()) label->setEnabled(true);
        setEnabledOf<UiLabel>(waiting, false);
    };
    if (hasState(*progress, currentNumber, State::Available)) {
        showNumber(false, false);
        setEnabledOf<Animator>(closed, false);
    }
    if (hasState(*progress, currentNumber, State::Opened)) {
        showNumber(true, false);
        setEnabledOf<Animator>(closed, false);
    }
    // A closed look keeps its animation as the scene left it.
    if (hasState(*progress, currentNumber, State::Closed)) showNumber(false, true);
    // A room still to come looks like a level beyond the table.
    if (!isBuilt()) {
        setEnabledOf<UiSprite>(available, true);
        setEnabledOf<UiSprite>(opened, false);
        setEnabledOf<UiSprite>(closed, false);
        setEnabledOf<Animator>(closed, false);
        if (UiLabel* label = LevelNumberLabel.get()) label->setEnabled(false);
        setEnabledOf<UiLabel>(waiting, true);
    }
}

void LevelButton::OnClick() {
    ProgressManager* progress = ProgressManager::Instance();
    if (!progress) return;
    if (hasState(*progress, currentNumber, State::Closed)) return;
    if (!isBuilt()) return;
    progress->loadLevel(currentNumber);
    progress->setLastLevel(currentNumber);
}

bool LevelButton::isBuilt() const {
    ScenesManager* scenes = ScenesManager::Instance();
    return scenes && scenes->isLevelBuilt(currentNumber);
}

void Stage::describe(TypeBuilder<Stage>& type) {
    type.base<Component>()
        .field("arrButtons", &Stage::arrButtons)
        .method("setStageNumber", &Stage::setStageNumber);
}

void Stage::setStageNumber(int stageNumber) {
    for (std::size_t i = 0; i < arrButtons.size(); ++i) {
        if (LevelButton* button = arrButtons[i].get()) {
            button->setLevelNumber(stageNumber * kLevelsPerStage + static_cast<int>(i) + 1);
        }
    }
}

void LevelSelectMenuButtons::describe(TypeBuilder<LevelSelectMenuButtons>& type) {
    type.base<Component>()
        .field("stage1", &LevelSelectMenuButtons::stage1)
        .field("stage2", &LevelSelectMenuButtons::stage2)
        .field("buttonLeft", &LevelSelectMenuButtons::buttonLeft)
        .field("buttonRight", &LevelSelectMenuButtons::buttonRight)
        .field("arrLinks", &LevelSelectMenuButtons::arrLinks)
        .field("pageRangeLabel", &LevelSelectMenuButtons::pageRangeLabel)
        .method("LeftButtonClick", &LevelSelectMenuButtons::LeftButtonClick)
        .method("RightButtonClick", &LevelSelectMenuButtons::RightButtonClick)
        .method("activateButtons", &LevelSelectMenuButtons::activateButtons)
        .method("randomLink", &LevelSelectMenuButtons::randomLink);
}

void LevelSelectMenuButtons::start() {
    activeStage = stage1;
    buttonsActive = true;
    // Asking for the root singleton makes it on a first start, with the music and scene
    // managers behind it.
    GameManager* game = GameManager::Instance();
    if (!game) return;
    Stage* first = stage1.get();
    Stage* second = stage2.get();
    if (!first || !second) {
        log::error("LevelSelectMenuButtons on \"" + object().name() +
                   "\": stage1 and stage2 must both be set");
        return;
    }
    int stage = game->getCurrentStage();
    first->setStageNumber(stage);
    showPageRange(stage);
    STAGE_DISTANCE = second->object().localPosition().x - first->object().localPosition().x;
    if (stage == 0) {
        if (SceneObject* left = buttonLeft.get()) left->setActive(false);
    }
    if (stage == game->getStageCount() - 1) {
        if (SceneObject* right = buttonRight.get()) right->setActive(false);
    }
}

void LevelSelectMenuButtons::RightButtonClick() {
    if (!buttonsActive) return;
    GameManager* game = GameManager::Instance();
    if (!game) return;
    int stage = game->getCurrentStage();
    if (stage == game->getStageCount() - 1) return;
    if (stage == game->getStageCount() - 2) {
        if (SceneObject* right = buttonRight.get()) right->setActive(false);
    }
    if (SceneObject* left = buttonLeft.get()) left->setActive(true);
    buttonsActive = false;
    invoke("activateButtons", deltaTime);
    game->stageNext();
    slide(STAGE_DISTANCE, -STAGE_DISTANCE);
}

void LevelSelectMenuButtons::LeftButtonClick() {
    if (!buttonsActive) return;
    GameManager* game = GameManager::Instance();
    if (!game) return;
    int stage = game->getCurrentStage();
    if (stage == 0) return;
    if (stage == 1) {
        if (SceneObject* left = buttonLeft.get()) left->setActive(false);
    }
    if (SceneObject* right = buttonRight.get()) right->setActive(true);
    buttonsActive = false;
    invoke("activateButtons", deltaTime);
    game->stagePrevious();
    slide(-STAGE_DISTANCE, STAGE_DISTANCE);
}

void LevelSelectMenuButtons::slide(float fromX, float shift) {
    Ref<Stage> incoming = activeStage == stage1 ? stage2 : stage1;
    if (Stage* page = incoming.get()) {
        page->object().setActive(true);
        Vec3 at = page->object().localPosition();
        page->object().setLocalPosition(Vec3(fromX, at.y, at.z));
        if (GameManager* game = GameManager::Instance()) {
            page->setStageNumber(game->getCurrentStage());
            showPageRange(game->getCurrentStage());
        }
    }
    activeStage = incoming;
    for (Stage* page : {stage1.get(), stage2.get()}) {
        if (!page) continue;
        Vec3 at = page->object().localPosition();
        Tween::position(page->object(), Vec3(at.x + shift, at.y, at.z), deltaTime);
    }
}

void LevelSelectMenuButtons::showPageRange(int stage) {
    UiLabel* label = pageRangeLabel.get();
    if (!label) return;
    int first = stage * Stage::kLevelsPerStage + 1;
    // An en dash between the first and the last level of the page.
    label->setText(std::to_string(first) + "\u2013" +
                   std::to_string(first + Stage::kLevelsPerStage - 1));
}

void LevelSelectMenuButtons::activateButtons() {
    buttonsActive = true;
    // The page that slid out waits one page width beside the list, which lies beside the main
    // buttons while the list is closed: put away, it cannot show through them.
    for (Stage* page : {stage1.get(), stage2.get()}) {
        if (page && page != activeStage.get()) page->object().setActive(false);
    }
}

void LevelSelectMenuButtons::randomLink() {
    // With no links there is nothing to rotate, and nothing to come back for.
    if (arrLinks.empty()) return;
    for (ObjectRef& link : arrLinks) {
        if (SceneObject* o = link.get()) o->setActive(false);
    }
    int last = static_cast<int>(arrLinks.size()) - 1;
    Platform* platform = Platform::current();
    int chosen = platform ? platform->random().range(0, last) : 0;
    if (SceneObject* o = arrLinks[static_cast<std::size_t>(chosen)].get()) o->setActive(true);
    invoke("randomLink", 10);
}

void ButtonContinue::describe(TypeBuilder<ButtonContinue>& type) {
    type.base<Component>().method("OnClick", &ButtonContinue::OnClick);
}

void ButtonContinue::start() {
    ProgressManager* progress = ProgressManager::Instance();
    if (progress && hasState(*progress, 1, State::Closed)) {
        progress->setLevelState(1, State::Available);
    }
}

void ButtonContinue::OnClick() {
    ProgressManager* progress = ProgressManager::Instance();
    ScenesManager* scenes = ScenesManager::Instance();
    if (!progress || !scenes) return;
    int target = progress->getLastLevel();
    int count = ScenesManager::getLevelsCount();
    // Past the last door the last level points beyond the table: the first level still
    // waiting to be solved is the better place to continue.
    if (target > count) {
        int firstAvailable = 0;
        for (int id = 1; id <= count && firstAvailable == 0; ++id) {
            if (hasState(*progress, id, State::Available)) firstAvailable = id;
        }
        target = firstAvailable != 0 ? firstAvailable : target - 1;
    }
    // Past the last room of this build, the last level reached may have no room yet: the
    // highest room below it that the player may enter keeps their place. With none, the
    // scene manager's own fallback applies.
    if (!scenes->isLevelBuilt(target)) {
        for (int id = std::min(target, count + 1) - 1; id >= 1; --id) {
            if (scenes->isLevelBuilt(id) && !hasState(*progress, id, State::Closed)) {
                target = id;
                break;
            }
        }
    }
    scenes->changeScene(scenes->getLevelById(target));
}

}  // namespace lk
