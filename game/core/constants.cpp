// The per-world storage of the game's static values.
#include "game/core/constants.h"

#include <cassert>
#include <memory>

namespace lk {

// Keeps one CoreStatics per world as a world service, created with its default values when first
// asked for and returned by reference, so later changes reach every reader.
CoreStatics& CoreStatics::current() {
    World* world = World::current();
    assert(world && "game code runs inside a current world");
    return of(*world);
}

CoreStatics& CoreStatics::of(World& world) {
    if (CoreStatics* statics = world.service<CoreStatics>()) return *statics;
    return world.setService(std::make_unique<CoreStatics>());
}

void Const::describe(TypeBuilder<Const>& type) {
    type.base<Component>();
}

}  // namespace lk
