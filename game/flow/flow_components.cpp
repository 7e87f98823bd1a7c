// The level flow's component classes, registered for scene files.
#include "game/flow/flow_components.h"

#include "engine/core/type_info.h"
#include "game/flow/exit.h"
#include "game/flow/game_manager.h"
#include "game/flow/navigate_buttons.h"
#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"

namespace lk {

// Hands the level flow's component classes to the type registry by type alone, with no name given
// here. A new component class of this flow needs its own line before scene files can use it.
void registerFlowComponents() {
    TypeRegistry::add<Exit>();
    TypeRegistry::add<ExitEvents>();
    TypeRegistry::add<ExitButton>();
    TypeRegistry::add<Defaults>();
    TypeRegistry::add<ProgressManager>();
    TypeRegistry::add<ScenesManager>();
    TypeRegistry::add<GameManager>();
    TypeRegistry::add<LogManager>();
    TypeRegistry::add<NavigateButtons>();
}

}  // namespace lk
