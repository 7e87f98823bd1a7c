// Whether the target can start threads: a web build without thread support cannot, and
// work that would run on a thread of its own there runs from the frame instead.
#pragma once

namespace lk {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace lk
