// The second room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level002/level002_controller.h"

namespace lk {

void registerLevel002Components() {
    TypeRegistry::add<Level002Controller>();
}

}  // namespace lk
