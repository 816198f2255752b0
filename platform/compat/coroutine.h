// SPDX-License-Identifier: Apache-2.0
#pragma once
// <coroutine>, or the experimental one under the std names where the standard library has only
// that (libc++ 13, the browser build's); clang 14 accepts either.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
