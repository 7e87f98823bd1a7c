// The registration list of the code-entry puzzles.
#include "game/puzzles/puzzles_components.h"

#include "game/puzzles/digital_lock_controller.h"
#include "game/puzzles/keyboard_engine.h"

namespace lk {

void registerPuzzlesComponents() {
    TypeRegistry::add<KeyboardEngine>();
    TypeRegistry::add<KeyboardButton>();
    TypeRegistry::add<ShowKeyboard>();
    TypeRegistry::add<HideKeyboard>();
    TypeRegistry::add<Digital_lock_controller>();
}

}  // namespace lk
