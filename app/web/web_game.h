// The one game a page runs, for the page's own calls into it.
#pragma once

namespace lk {
class Session;
}

namespace lk::web {

// Null before the game has started and after it failed to start.
Session* runningSession();

}  // namespace lk::web
