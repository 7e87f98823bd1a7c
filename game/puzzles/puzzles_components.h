// Makes the code-entry puzzles' component classes known by name to scene files.
#pragma once

namespace lk {

void registerPuzzlesComponents();

}  // namespace lk
