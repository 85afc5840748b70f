#pragma once

// The coroutine types under one name: libc++ 13 (the browser build's) has them only in its
// experimental header, where clang 14 also looks for them.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coroutines {
using std::coroutine_handle;
using std::suspend_always;
} // namespace Platform::Coroutines
#else
#include <experimental/coroutine>
namespace Platform::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Platform::Coroutines
#endif
