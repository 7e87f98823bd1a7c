// Makes the menus' component classes known by name to scene files.
#pragma once

namespace lk {

void registerMenusComponents();

}  // namespace lk
