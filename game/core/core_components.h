// Makes the interaction core's component classes known by name to scene files.
#pragma once

namespace lk {

void registerCoreComponents();

}  // namespace lk
