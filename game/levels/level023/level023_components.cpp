// The twenty-third room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level023/level023_button.h"
#include "game/levels/level023/level023_controller.h"

namespace lk {

void registerLevel023Components() {
    TypeRegistry::add<Level023Controller>();
    TypeRegistry::add<Level023Button>();
}

}  // namespace lk
