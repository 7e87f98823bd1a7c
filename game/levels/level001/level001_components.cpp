// The first room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level001/level001_controller.h"

namespace lk {

void registerLevel001Components() {
    TypeRegistry::add<Level001Controller>();
}

}  // namespace lk
