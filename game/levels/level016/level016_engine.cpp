// The sixteenth room's mower blade.
#include "game/levels/level016/level016_engine.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/tween.h"

namespace lk {

namespace {

constexpr float kFadeSeconds = 1.0f;

}  // namespace

void Level016Engine::describe(TypeBuilder<Level016Engine>& type) {
    type.base<Component>();
}

void Level016Engine::onTriggerBegin(SceneObject& other) {
    // Grass patches are named "trava..."; whatever else the mower meets stays as it is.
    if (other.name().find("trava") == std::string::npos) return;
    Tween::alpha(other, 0, kFadeSeconds);
}

}  // namespace lk
