// The game joined to a world: every component type it reads from scene files, and the
// partner registries through which its subsystems reach one another.
#pragma once

#include "engine/core/world.h"

namespace lk {

// Call once per world, after the engine is assembled (engine/runtime/runtime_assembly.h) and
// before any scene loads. The world is enough: the game's wiring is all world services and
// type registrations, none of it a frame system.
void installGame(World& world);

}  // namespace lk
