// The registration list of the level scripts.
#include "game/levels/levels_components.h"

#include "engine/core/type_info.h"
#include "game/levels/level001/level001_controller.h"
#include "game/levels/level001/level001_minigame.h"
#include "game/levels/level002/level002_controller.h"
#include "game/levels/level003/level003_controller.h"

namespace lk {

// Scene files can name only classes that have been registered, so this has to run before such a
// scene loads. A new script needs its header included above and one line here for each component
// class it brings.
void registerLevelsComponents() {
    TypeRegistry::add<Level001Controller>();
    TypeRegistry::add<Level001ControllerOLD>();
    TypeRegistry::add<Level001Ball>();
    TypeRegistry::add<Level001Lines>();
    TypeRegistry::add<Level001StartEnd>();
    TypeRegistry::add<Level002Controller>();
    TypeRegistry::add<Level003Controller>();
    TypeRegistry::add<Level003CharejAnimAudio>();
}

}  // namespace lk
