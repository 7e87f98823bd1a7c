// Makes the items subsystem's component classes known by name to scene files.
#pragma once

namespace lk {

void registerItemsComponents();

}  // namespace lk
