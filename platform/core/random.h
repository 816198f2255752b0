// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <random>

namespace quorin {

// Uniform integer source with half-open ranges; seedable for repeatable deals.
class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // A uniform integer from lo (inclusive) to hi (exclusive); lo when the range is empty.
    int range(int lo, int hi);

private:
    std::mt19937_64 gen_;
};

}  // namespace quorin
