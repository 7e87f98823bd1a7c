// The nineteenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level019/level019_box.h"
#include "game/levels/level019/level019_controller.h"
#include "game/levels/level019/level019_hook.h"

namespace lk {

void registerLevel019Components() {
    TypeRegistry::add<Level019Controller>();
    TypeRegistry::add<Level019Hook>();
    TypeRegistry::add<Level019Box>();
}

}  // namespace lk
