// The eighteenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level018/level018_button.h"
#include "game/levels/level018/level018_controller.h"

namespace lk {

void registerLevel018Components() {
    TypeRegistry::add<Level018Controller>();
    TypeRegistry::add<Level018Button>();
}

}  // namespace lk
