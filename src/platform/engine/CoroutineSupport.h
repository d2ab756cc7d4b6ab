#pragma once
// The coroutine types, from the standard header where the library has it and from the
// experimental one where it does not yet (the libc++ of the web build), under one name.
#if __has_include(<coroutine>)
#include <coroutine>
namespace overhill::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace overhill::coro
#else
#include <experimental/coroutine>
namespace overhill::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace overhill::coro
#endif
