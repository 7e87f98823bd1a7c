// The third room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level003/level003_controller.h"

namespace lk {

void registerLevel003Components() {
    TypeRegistry::add<Level003Controller>();
    TypeRegistry::add<Level003CharejAnimAudio>();
}

}  // namespace lk
