// SPDX-License-Identifier: Apache-2.0
// getrandom for the browser build: its C library declares it but does not have it (Emscripten
// 3.1.6); getentropy draws on the browser's crypto.getRandomValues.
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned) {
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const size_t n = length - done < 256 ? length - done : 256;  // getentropy's limit
        if (getentropy(out + done, n) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += n;
    }
    return static_cast<ssize_t>(done);
}
