// The twenty-second room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level022/level022_controller.h"
#include "game/levels/level022/level022_draggable_object.h"

namespace lk {

void registerLevel022Components() {
    TypeRegistry::add<Level022Controller>();
    TypeRegistry::add<Level022DraggableObject>();
}

}  // namespace lk
