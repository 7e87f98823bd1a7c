// The fifteenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level015/level015_controller.h"
#include "game/levels/level015/level015_stone.h"

namespace lk {

void registerLevel015Components() {
    TypeRegistry::add<Level015Controller>();
    TypeRegistry::add<StounLevel15>();
}

}  // namespace lk
