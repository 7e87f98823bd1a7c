// The twenty-fourth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level024/level024_controller.h"

namespace lk {

void registerLevel024Components() {
    TypeRegistry::add<Level024Controller>();
}

}  // namespace lk
