// The twenty-first room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level021/level021_controller.h"
#include "game/levels/level021/level021_object.h"

namespace lk {

void registerLevel021Components() {
    TypeRegistry::add<Level021Controller>();
    TypeRegistry::add<Level021Object>();
    TypeRegistry::add<Level021CheckPoint>();
}

}  // namespace lk
