// The twentieth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level020/level020_controller.h"
#include "game/levels/level020/level020_plane.h"

namespace lk {

void registerLevel020Components() {
    TypeRegistry::add<Level020Controller>();
    TypeRegistry::add<Level020Plane>();
}

}  // namespace lk
