// The eighth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level008/level008_controller.h"

namespace lk {

void registerLevel008Components() {
    TypeRegistry::add<Level008Controller>();
}

}  // namespace lk
