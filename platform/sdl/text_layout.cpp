// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/utf8.h"

namespace quorin::sdl {

namespace {
// Words keep their trailing space so that joining them gives back the text.
std::vector<std::string> split_words(const std::string& para) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : para) {
        cur += c;
        // Each space ends a word, so a double space gives a word of one space: "a  b" becomes "a
        // ", " " and "b".
        if (c == ' ') {
            words.push_back(std::move(cur));
            // A moved-from string has no certain content, so it is cleared before reuse.
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(std::move(cur));
    return words;
}

std::string rstrip(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void wrap_paragraph(const std::string& para, int size, int max_width, const TextMetrics& m,
                    std::vector<std::string>& out) {
    std::string line;
    // Trailing spaces are not measured, so a space hanging over the edge does not push its word to
    // the next line.
    auto fits = [&](const std::string& s) { return m.width(rstrip(s), size) <= max_width; };
    for (const std::string& word : split_words(para)) {
        if (fits(line + word)) {
            line += word;
            continue;
        }
        if (!line.empty()) {
            out.push_back(rstrip(line));
            line.clear();
        }
        if (fits(word)) {
            line = word;
            continue;
        }
        // Too wide on its own: break between code points.
        for (std::size_t i = 0; i < word.size();) {
            std::size_t j = utf8_next(word, i);
            std::string piece = word.substr(i, j - i);
            // The test for an empty line lets a code point wider than the limit stand alone,
            // instead of pushing an empty line before it.
            if (!line.empty() && !fits(line + piece)) {
                out.push_back(rstrip(line));
                line.clear();
            }
            line += piece;
            i = j;
        }
    }
    // Pushed even when empty, so a blank paragraph keeps its line: "a\n\nb" gives three lines.
    out.push_back(rstrip(line));
}
}  // namespace

std::vector<std::string> wrap_lines(const std::string& text, int size, int max_width, const TextMetrics& m) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the carriage return of a Windows line ending, which would otherwise be measured
        // and drawn.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrap_paragraph(para, size, max_width, m, out);
        // Checked after wrapping, so text ending in a line break gets a last empty line, and empty
        // text gives one line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Block layout_block(const std::string& text, int size, int max_width, float line_spacing, const TextMetrics& m) {
    Block b;
    // A width of zero or less counts as one pixel.
    b.lines = wrap_lines(text, size, std::max(1, max_width), m);
    for (const auto& l : b.lines) b.width = std::max(b.width, m.width(l, size));
    int lh = m.line_height(size);
    int n = static_cast<int>(b.lines.size());
    // Spacing applies between lines, not after the last: three lines of 20 at 1.5 give 20 + 60 =
    // 80.
    b.height = n == 0 ? 0 : lh + static_cast<int>(std::lround((n - 1) * lh * line_spacing));
    return b;
}

int best_fit_size(const std::string& text, int min_size, int max_size, int box_width, int box_height,
                  float line_spacing, const TextMetrics& m) {
    // Puts the range in order: sizes start at 1, and a maximum below the minimum is raised to it.
    min_size = std::max(1, min_size);
    max_size = std::max(min_size, max_size);
    auto fits = [&](int size) {
        Block b = layout_block(text, size, box_width, line_spacing, m);
        return b.width <= box_width && b.height <= box_height;
    };
    int lo = min_size, hi = max_size, best = min_size;
    // Halving relies on every size below a fitting one fitting too. From 10 to 20 with 13 the
    // largest that fits, it tries 15, 12, 13 and 14, and returns 13.
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace quorin::sdl
