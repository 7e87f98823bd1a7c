// What the game's page does for it: keeping saved progress in the browser's storage, and the
// screen shown once the game has quit.
#pragma once

namespace lk::web {

// Copies the saved-progress folder to the browser's persistent storage, in the background.
void syncSavedProgress();
// Shows the page's "tap to play again" screen over the stopped game.
void showPlayAgain();
// Hands the browser's back gesture to the game as its back key.
void pushBackKey();

}  // namespace lk::web
