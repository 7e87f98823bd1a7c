// The level key and the label-and-drag-area update of the two text panels.
#include "game/hints/help_panel_text.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "game/flow/progress_manager.h"

namespace lk {

std::string currentLevelKey(const std::string& textKey) {
    if (!textKey.empty()) return textKey;
    ProgressManager* progress = ProgressManager::Instance();
    return std::to_string(progress ? progress->getLastLevel() : 1);
}

void showPanelText(const std::string& owner, UiLabel* label, SceneObject* stage, ScrollView* scroll,
                   const std::string& text) {
    if (!label) {
        log::error(owner + ": scrollViewLabel is not set, so the text cannot be shown");
        return;
    }
    label->setText(text);
    if (BoxCollider* area = stage ? stage->getComponent<BoxCollider>() : nullptr) {
        Vec3 size = area->size;
        float height = label->height();
        area->setSize(Vec3(size.x, height, size.z));
        // A drag area on the label itself covers the text wherever the label's pivot hangs it.
        if (stage == &label->object()) {
            Vec3 centre = area->center;
            area->setCenter(Vec3(centre.x, (0.5f - label->pivot.y) * height, centre.z));
        }
    } else {
        log::error(owner + ": the stage has no box collider to fit to the text");
    }
    if (scroll) scroll->resetPosition();
}

}  // namespace lk
