// The per-scene helper object, made on first use of its instance.
#include "game/core/extra_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/core/constants.h"
#include "game/core/hit_testing.h"

namespace lk {

// Offers stateless helpers, mainly for finding the object under a point. The hit queries all end
// in the two-argument hit, which brings the point into screen pixels before the ray test. The
// through-object forms wrap that call in a temporary change to a collider.
void ExtraManager::describe(TypeBuilder<ExtraManager>& type) {
    type.base<Component>();
}

ExtraManager* ExtraManager::Instance() {
    return World::instanceOnObject<ExtraManager>("ExtraManager", World::Holder::InScene);
}

bool ExtraManager::isDesktop() {
    return CoreStatics::current().extraManagerIsDesktop;
}

// Pads by comparing values, so 42 gives "042", and a negative number counts as below 10: -5 gives
// "00-5".
std::string ExtraManager::getLevelId(int levelId) const {
    std::string digits = std::to_string(levelId);
    if (levelId < 10) return "00" + digits;
    if (levelId < 100) return "0" + digits;
    return digits;
}

SceneObject* ExtraManager::hit(Vec2 screenPos) const {
    return hit(screenPos, true);
}

SceneObject* ExtraManager::hit(Vec2 pos, bool isScreenPos) const {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vec2 screen = isScreenPos ? pos : camera->worldToScreen(Vec3(pos, 0)).xy();
    return rayHitTest(*camera, screen);
}

SceneObject* ExtraManager::hitThroughObject(Vec2 screenPos, SceneObject* throughObject) const {
    return hitThroughObject(screenPos, throughObject, true);
}

SceneObject* ExtraManager::hitThroughObject(Vec2 pos, SceneObject* throughObject,
                                            bool isScreenPos) const {
    Collider2D* collider = throughObject ? throughObject->getComponent<Collider2D>() : nullptr;
    // With no object or no collider there is nothing to look through, and the query becomes a
    // plain hit test.
    if (!collider) return hit(pos, isScreenPos);
    bool wasEnabled = collider->enabled();
    collider->setEnabled(false);
    SceneObject* found = hit(pos, isScreenPos);
    // Any new return between the switch-off and this line would leave the collider disabled.
    collider->setEnabled(wasEnabled);
    return found;
}

std::vector<SceneObject*> ExtraManager::getChildren(const SceneObject* transform) const {
    std::vector<SceneObject*> children;
    if (!transform) return children;
    for (SceneObject* child : transform->children()) {
        // Destroyed children can still be listed by the parent, so they are filtered out here.
        if (!child->destroyed()) children.push_back(child);
    }
    return children;
}

}  // namespace lk
