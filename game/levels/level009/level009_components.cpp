// The ninth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level009/level009_controller.h"
#include "game/levels/level009/level009_object.h"

namespace lk {

void registerLevel009Components() {
    TypeRegistry::add<Level009Controller>();
    TypeRegistry::add<Level009Object>();
}

}  // namespace lk
