// The sliding-balls room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level025/level025_sliding_balls.h"

namespace lk {

void registerLevel025Components() {
    TypeRegistry::add<Level001ControllerOLD>();
    TypeRegistry::add<Level001Ball>();
    TypeRegistry::add<Level001Lines>();
    TypeRegistry::add<Level001StartEnd>();
}

}  // namespace lk
