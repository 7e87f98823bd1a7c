// The calls into the game's page script (web/shell.js), which owns the storage and the screens.
#include "app/web/web_page.h"

#include <emscripten.h>

namespace lk::web {

void syncSavedProgress() {
    EM_ASM({
        if (Module.latchkeySync) Module.latchkeySync();
    });
}

void showPlayAgain() {
    EM_ASM({
        if (Module.latchkeyQuit) Module.latchkeyQuit();
    });
}

}  // namespace lk::web
