// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace quorin::sdl {

// Measures text at a pixel size: the width of one line and the distance between lines.
struct TextMetrics {
    std::function<int(const std::string& line, int size)> width;
    std::function<int(int size)> line_height;
};

// Breaks text into lines no wider than `max_width`: at explicit line breaks, between words, and
// inside a word (between code points) when the word alone is too wide, as Chinese text needs.
std::vector<std::string> wrap_lines(const std::string& text, int size, int max_width, const TextMetrics& m);

// Height of the wrapped text, and whether every line fits the width.
struct Block {
    std::vector<std::string> lines;
    int width = 0;   // of the widest line
    int height = 0;  // lines x line height x spacing
};
Block layout_block(const std::string& text, int size, int max_width, float line_spacing, const TextMetrics& m);

// The largest size from min_size to max_size at which the wrapped text fits the box; min_size
// when none does.
int best_fit_size(const std::string& text, int min_size, int max_size, int box_width, int box_height,
                  float line_spacing, const TextMetrics& m);

}  // namespace quorin::sdl
