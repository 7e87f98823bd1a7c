// The components that any room's scene may use, known by name to scene files.
#include "game/levels/shared/levels_shared_components.h"
#include "engine/core/type_info.h"
#include "game/levels/shared/level020_mini_game_button.h"
#include "game/levels/shared/scripting_help.h"

namespace lk {

void registerLevelsSharedComponents() {
    TypeRegistry::add<Level020MiniGameButton>();
    TypeRegistry::add<ScriptingHelp>();
}

}  // namespace lk
