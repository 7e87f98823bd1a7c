// The sixth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level006/level006_controller.h"

namespace lk {

void registerLevel006Components() {
    TypeRegistry::add<Level006Controller>();
}

}  // namespace lk
