// SPDX-License-Identifier: Apache-2.0
#pragma once
// The GNU C library's extensions the app uses, for the browser build, whose C library (musl)
// lacks them; given to every C++ file of that build on the command line, so the callers need
// no condition.
#include <locale.h>
#include <malloc.h>
#include <stddef.h>
#include <time.h>

// One arena (mallopt ignores the option), and no memory can be handed back to the page.
#ifndef M_ARENA_MAX
#define M_ARENA_MAX (-8)
#endif
static inline int malloc_trim(size_t) { return 0; }

// Its C library knows the C locale's month and day names only, which strptime reads.
static inline char* strptime_l(const char* text, const char* format, struct tm* tm, locale_t) {
    return strptime(text, format, tm);
}
