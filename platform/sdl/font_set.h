// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/ui/text.h"

namespace quorin {
class Log;
}

namespace quorin::sdl {

// The app's fonts by family name, from the asset folder's Fonts/fonts.json ("Andika",
// "Andika Bold", "Noto Sans CJK TC" -> file and face index). Bold uses the family's bold face
// when there is one, else a synthesised bold. Each face is opened once, at first use, and
// resized as asked. A family without a usable file is logged once and gets the first family
// that has one, so text stays readable; a text with characters its family lacks is drawn in a
// family that has them (see family_for).
class FontSet {
public:
    FontSet(std::filesystem::path fonts_dir, Log& log);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at a pixel size, or nullptr when no font can be opened at all.
    TTF_Font* font(const std::string& family, FontStyle style, int pixel_size);
    // The family to draw the text in: the asked one when it has every character, else the first
    // family of the list that has them all (opened only then: a large Chinese face is read on
    // the first Chinese character, never at start), else the asked one.
    std::string family_for(const std::string& family, FontStyle style, const std::string& text);

    // Whether the face has been opened (a face is opened on first use).
    bool opened(const std::string& name) const { return faces_.count(name) != 0; }

private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
        // The font file mapped into memory: FreeType reads it in place instead of with a seek
        // and a read per table and glyph.
        const void* mapped = nullptr;
        std::size_t mapped_size = 0;
    };
    struct Entry {
        std::filesystem::path file;
        long index = 0;
    };
    Face* open(const std::string& name);
    bool covers(const std::string& family, FontStyle style, const std::string& text);
    void read_index();

    std::filesystem::path dir_;
    Log& log_;
    std::map<std::string, Entry> index_;
    std::map<std::string, Face> faces_;
    std::map<std::string, bool> reported_;
};

}  // namespace quorin::sdl
