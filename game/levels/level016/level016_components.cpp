// The sixteenth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level016/level016_controller.h"
#include "game/levels/level016/level016_engine.h"

namespace lk {

void registerLevel016Components() {
    TypeRegistry::add<Level016Controller>();
    TypeRegistry::add<Level016Engine>();
}

}  // namespace lk
