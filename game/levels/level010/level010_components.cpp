// The tenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level010/level010_block.h"
#include "game/levels/level010/level010_collider.h"
#include "game/levels/level010/level010_controller.h"

namespace lk {

void registerLevel010Components() {
    TypeRegistry::add<Level010Collider>();
    TypeRegistry::add<Level010Block>();
    TypeRegistry::add<Level010Controller>();
}

}  // namespace lk
