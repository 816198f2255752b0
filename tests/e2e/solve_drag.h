// SPDX-License-Identifier: Apache-2.0
#pragma once
// The letter-arranging exercises: three rows of four tiles ("Tile5".."Tile16", in the order
// dealt) go into the slots of their row ("Blue5".."Blue16") in alphabetical order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "solve_common.h"

namespace solve {

inline std::string tile(int n) { return "Tile" + std::to_string(n); }
inline std::string slot(int n) { return "Blue" + std::to_string(n); }

// Per row, the tiles' numbers in the order they belong, read from the screen.
inline std::vector<std::vector<int>> arrange_rows(DriverProcess& app) {
    std::vector<std::vector<int>> rows(3);
    for (int r = 0; r < 3; ++r) {
        for (int n = 5 + 4 * r; n <= 8 + 4 * r; ++n) rows[r].push_back(n);
        std::vector<char> letter(17);
        for (int n : rows[r]) {
            const std::string t = text_of(app, tile(n));
            EXPECT_EQ(t.size(), 1u);
            letter[n] = static_cast<char>(t.at(0) >= 'a' ? t[0] : t[0] + 32);
        }
        std::sort(rows[r].begin(), rows[r].end(), [&](int a, int b) { return letter[a] < letter[b]; });
    }
    return rows;
}

// The drags that solve the deal, (tile, slot) in order; the last one wins.
inline std::vector<std::pair<std::string, std::string>> arrange_moves(DriverProcess& app) {
    std::vector<std::pair<std::string, std::string>> moves;
    const auto rows = arrange_rows(app);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) moves.emplace_back(tile(rows[r][k]), slot(5 + 4 * r + k));
    return moves;
}

}  // namespace solve
