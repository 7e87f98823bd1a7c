// The thirteenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level013/level013_controller.h"

namespace lk {

void registerLevel013Components() {
    TypeRegistry::add<Level013Controller>();
}

}  // namespace lk
