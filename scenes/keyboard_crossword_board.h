// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <span>
#include <string_view>

namespace quorin::scenes::crossword {

// The board: a 960 by 800 picture. The words' cells, 87 a side, lie in columns 1 to 10 and rows
// 0 to 8 and fill the board but for a narrow margin, so they are as large as the board allows.
inline constexpr float kCell = 87;
inline constexpr float kLeft = -42;   // the left edge of column 0 (unused): column 1 starts 45 in
inline constexpr float kTop = 8.5f;   // the top edge of row 0
inline constexpr float kWidth = 960;
inline constexpr float kHeight = 800;
// The gap between a cell's picture and its neighbours', each side, in board pixels.
inline constexpr float kInset = 0.5f;

struct Word {
    std::string_view word;
    std::string_view picture;  // the picture object's name
    int number;                // shown on the picture and in the word's first cell
    int row;
    int column;
    bool across;
};

// The nine words, in number order.
std::span<const Word> words();

struct Cell {
    int row;
    int column;
};
// Cells whose letter is printed on the board rather than typed.
std::span<const Cell> given_cells();

}  // namespace quorin::scenes::crossword
