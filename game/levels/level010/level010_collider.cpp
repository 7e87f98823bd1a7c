// The tenth room's neighbour detector.
#include "game/levels/level010/level010_collider.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace lk {

namespace {

// Keeps a list of the objects now overlapping a trigger: contact begin adds, contact end removes,
// and both skip the same names, so the two stay paired.
bool isDetectorOrSensor(const SceneObject& object) {
    return object.name().find("Collider") != std::string::npos;
}

}  // namespace

void Level010Collider::describe(TypeBuilder<Level010Collider>& type) {
    type.base<Component>().field("colideObj", &Level010Collider::colideObj);
}

void Level010Collider::start() {
    // Drops whatever a scene file put into the registered field, so that the list holds contacts
    // begun since.
    colideObj.clear();
}

void Level010Collider::onTriggerBegin(SceneObject& other) {
    if (isDetectorOrSensor(other)) return;
    auto same = [&](const ObjectRef& o) { return o.get() == &other; };
    if (std::none_of(colideObj.begin(), colideObj.end(), same)) colideObj.emplace_back(&other);
}

void Level010Collider::onTriggerEnd(SceneObject& other) {
    if (isDetectorOrSensor(other)) return;
    std::erase_if(colideObj, [&](const ObjectRef& o) { return o.get() == &other; });
}

}  // namespace lk
