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
// that has one, so text stays readable.
class FontSet {
public:
    FontSet(std::filesystem::path fonts_dir, Log& log);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at a pixel size, or nullptr when no font can be opened at all.
    TTF_Font* font(const std::string& family, FontStyle style, int pixel_size);

private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    struct Entry {
        std::filesystem::path file;
        long index = 0;
    };
    Face* open(const std::string& name);
    void read_index();

    std::filesystem::path dir_;
    Log& log_;
    std::map<std::string, Entry> index_;
    std::map<std::string, Face> faces_;
    std::map<std::string, bool> reported_;
};

}  // namespace quorin::sdl
