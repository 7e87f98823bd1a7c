// The seventh room's components, known by name to scene files.
#include "engine/core/type_info.h"
#include "game/levels/level007/level007_tiles.h"

namespace lk {

void registerLevel007Components() {
    TypeRegistry::add<Level007Controller>();
    TypeRegistry::add<Level007Tile>();
}

}  // namespace lk
