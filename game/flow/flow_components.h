// Makes the level flow's component classes known by name to scene files.
#pragma once

namespace lk {

void registerFlowComponents();

}  // namespace lk
