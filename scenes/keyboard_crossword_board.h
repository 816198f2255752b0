#pragma once
#include <span>
#include <string_view>

namespace quorin::scenes::crossword {

// The board: 12 by 10 cells of 80 on a 960 by 800 picture, the rows starting 40 from its top.
inline constexpr int kColumns = 12;
inline constexpr int kRows = 10;
inline constexpr float kCell = 80;
inline constexpr float kTop = 40;
inline constexpr float kWidth = 960;
inline constexpr float kHeight = 800;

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
