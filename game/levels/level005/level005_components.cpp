// The fifth room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level005/level005_brelok.h"

namespace lk {

void registerLevel005Components() {
    TypeRegistry::add<Level005Controller>();
    TypeRegistry::add<Level005Brelok>();
}

}  // namespace lk
