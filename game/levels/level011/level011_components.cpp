// The eleventh room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level011/level011_controller.h"

namespace lk {

void registerLevel011Components() {
    TypeRegistry::add<Level011Controller>();
    TypeRegistry::add<Level011Point>();
}

}  // namespace lk
