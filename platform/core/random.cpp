// SPDX-License-Identifier: Apache-2.0
#include "platform/core/random.h"

namespace quorin {

// Maps the half-open range onto an inclusive distribution: range(0, 3) draws 0 to 2.
int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi - 1);
    return dist(gen_);
}

}  // namespace quorin
