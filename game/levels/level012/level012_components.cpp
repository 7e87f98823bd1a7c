// The twelfth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level012/level012_controller.h"

namespace lk {

void registerLevel012Components() {
    TypeRegistry::add<Level012Controller>();
}

}  // namespace lk
