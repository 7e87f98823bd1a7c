// Makes the hint components known by name to scene files.
#pragma once

namespace lk {

void registerHintsComponents();

}  // namespace lk
