// Showing the main menu's note that more rooms are coming, and hiding it again.
#include "game/menus/coming_soon_note.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/flow/scenes_manager.h"

namespace lk {

void ComingSoonNote::describe(TypeBuilder<ComingSoonNote>& type) {
    type.base<Component>()
        .field("panel", &ComingSoonNote::panel)
        .field("showSeconds", &ComingSoonNote::showSeconds)
        .method("hide", &ComingSoonNote::hide);
}

void ComingSoonNote::start() {
    ScenesManager* scenes = ScenesManager::Instance();
    if (!scenes || !scenes->takeMoreRoomsNote()) return;
    SceneObject* shown = panel.get();
    if (!shown) return;
    shown->setActive(true);
    startRoutine(hideLater());
}

void ComingSoonNote::hide() {
    stopAllRoutines();
    if (SceneObject* shown = panel.get()) shown->setActive(false);
}

Routine ComingSoonNote::hideLater() {
    co_await waitRealSeconds(showSeconds);
    // Not through hide: a routine must not stop itself.
    if (SceneObject* shown = panel.get()) shown->setActive(false);
}

}  // namespace lk
