// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/text_layout.h"

namespace quorin::sdl {

// What a text looks like on screen, everything but its colour (applied when drawn).
struct TextKey {
    std::string text;
    std::string family;
    FontStyle style = FontStyle::normal;
    int size = 0;        // pixels
    int wrap_width = 0;  // pixels
    int align = 1;       // 0 left, 1 centre, 2 right
    float line_spacing = 1;
    auto tie() const { return std::tie(text, family, style, size, wrap_width, align, line_spacing); }
    friend bool operator<(const TextKey& a, const TextKey& b) { return a.tie() < b.tie(); }
};

// A rasterised text in white (tinted when drawn).
struct RenderedText {
    SDL_Texture* texture = nullptr;  // null for empty text
    int width = 0, height = 0;
    int line_height = 0;
    int last_line_width = 0;  // where a caret goes
    int last_line_x = 0;      // left edge of the last line inside the texture
    int lines = 0;
};

// Rasterises texts once and keeps them while they are drawn; best-fit sizes are kept the same
// way. Entries not used for a few seconds of frames are dropped.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when no font can be opened.
    const RenderedText* get(const TextKey& key);
    // The best-fit pixel size of the text for a box.
    int best_fit(const TextKey& key, int min_size, int max_size, int box_width, int box_height);
    // Call once per drawn frame.
    void end_frame();

    std::size_t size() const { return texts_.size(); }
    std::uint64_t rasterised() const { return rasterised_; }  // how many were ever made

private:
    TextMetrics metrics(const std::string& family, FontStyle style);
    struct Entry {
        RenderedText text;
        std::uint64_t used = 0;
    };
    struct FitKey {
        TextKey key;
        int min_size, max_size, box_width, box_height;
        auto tie() const { return std::tie(key, min_size, max_size, box_width, box_height); }
        friend bool operator<(const FitKey& a, const FitKey& b) { return a.tie() < b.tie(); }
    };
    struct Fit {
        int size;
        std::uint64_t used;
    };

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::map<TextKey, Entry> texts_;
    std::map<FitKey, Fit> fits_;
    // Line widths measured this frame: fitting and wrapping a text measure the same lines many
    // times over (each try of a size wraps the text again).
    std::map<std::tuple<std::string, FontStyle, int, std::string>, int> widths_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterised_ = 0;
};

}  // namespace quorin::sdl
