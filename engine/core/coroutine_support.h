// The coroutine types frame routines are built on, from wherever the target's library keeps
// them: the web toolchain's library still has them only under <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace lk::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace lk::coro
#else
#include <experimental/coroutine>
namespace lk::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace lk::coro
#endif
