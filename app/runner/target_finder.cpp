// Path matching for play-script targets.
#include "app/runner/target_finder.h"

namespace lk {
namespace {

bool matches(const SceneObject& object, const script::Target& target) {
    const SceneObject* at = &object;
    // Compares from the last name upwards: for the path A/B the object must be named B and its
    // parent A.
    for (std::size_t i = target.path.size(); i-- > 0;) {
        if (!at || at->name() != target.path[i]) return false;
        if (i > 0) at = at->parent();
    }
    // `at` still stands on the object matched by the first name.
    return !target.anchored || at->parent() == nullptr;
}

}  // namespace

SceneObject* findTargetObject(World& world, const script::Target& target) {
    SceneObject* found = nullptr;
    world.forEachObject(true, [&](SceneObject& o) {
        // The walk goes on after a match; testing `found` keeps the first.
        if (!found && matches(o, target)) found = &o;
    });
    return found;
}

}  // namespace lk
