// Makes the drawing components known to scene files by their type names.
#pragma once

namespace lk {

void registerRenderComponents();

}  // namespace lk
