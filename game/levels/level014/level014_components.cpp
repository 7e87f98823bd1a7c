// The fourteenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level014/level014_puzzle.h"

namespace lk {

void registerLevel014Components() {
    TypeRegistry::add<Level014Controller>();
    TypeRegistry::add<CheckPointLevel014>();
    TypeRegistry::add<Level014DragbleObject>();
}

}  // namespace lk
