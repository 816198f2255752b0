// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/font_set.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace quorin::sdl {

// Turns a font family, style and pixel size into an SDL_ttf font ready to draw with. The
// constructor reads a JSON index of face names to files; faces are opened from it on first request
// and kept until the destructor. Each face has one font handle, which font() resizes and restyles
// in place, so a returned font keeps its look only until another call, covers() and family_for()
// included, asks for the same face differently. family_for() picks a family that has a text's
// characters, by way of covers().
FontSet::FontSet(std::filesystem::path fonts_dir, Log& log) : dir_(std::move(fonts_dir)), log_(log) {
    if (!TTF_WasInit()) TTF_Init();
    read_index();
}

namespace {
// The whole file mapped read-only, or null.
const void* map_file(const std::filesystem::path& file, std::size_t& size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st{};
    void* p = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        size = static_cast<std::size_t>(st.st_size);
        // The mapping stays valid once the descriptor is closed.
        p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    return p == MAP_FAILED ? nullptr : p;
}
}  // namespace

FontSet::~FontSet() {
    for (auto& [name, face] : faces_) {
        // The font reads from the mapped bytes, so it must be closed before they are unmapped.
        if (face.font) TTF_CloseFont(face.font);
        if (face.mapped) ::munmap(const_cast<void*>(face.mapped), face.mapped_size);
    }
}

void FontSet::read_index() {
    std::filesystem::path file = dir_ / "fonts.json";
    std::ifstream in(file);
    // With exceptions off, a syntax error gives a discarded value, which the check below catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        log_.write("missing or unreadable font list " + file.string() + ": using Andika.ttf");
        index_["Andika"] = {dir_ / "Andika.ttf", 0};
        return;
    }
    for (auto& [name, e] : j.items()) {
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) continue;
        index_[name] = {dir_ / e["file"].get<std::string>(), e.value("index", 0L)};
    }
}

FontSet::Face* FontSet::open(const std::string& name) {
    auto [it, fresh] = faces_.try_emplace(name);
    Face& face = it->second;
    // Failures are remembered too: a name that could not be opened is neither tried nor logged
    // again.
    if (!fresh) return face.failed ? nullptr : &face;
    auto e = index_.find(name);
    if (e == index_.end()) {
        face.failed = true;
        return nullptr;
    }
    face.size = 48;
    face.mapped = map_file(e->second.file, face.mapped_size);
    if (face.mapped) {
        SDL_RWops* rw = SDL_RWFromConstMem(face.mapped, static_cast<int>(face.mapped_size));
        // The 1 makes SDL_ttf close the stream along with the font; the mapped bytes stay ours to
        // unmap.
        face.font = TTF_OpenFontIndexRW(rw, 1, face.size, e->second.index);
    } else {
        face.font = TTF_OpenFontIndex(e->second.file.c_str(), face.size, e->second.index);
    }
    // Unhinted outlines: as sharp at the app's large sizes, and several times faster to lay out.
    if (face.font) TTF_SetFontHinting(face.font, TTF_HINTING_NONE);
    if (!face.font) {
        face.failed = true;
        log_.write("cannot open font " + e->second.file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    return &face;
}

// Bold prefers a face of its own: "Andika" in bold tries "Andika Bold", then plain "Andika"
// thickened by SDL_ttf. Italic is always slanted by SDL_ttf. Null only when no indexed face opens.
TTF_Font* FontSet::font(const std::string& family, FontStyle style, int pixel_size) {
    const bool bold = style == FontStyle::bold || style == FontStyle::bold_and_italic;
    const bool italic = style == FontStyle::italic || style == FontStyle::bold_and_italic;
    Face* face = nullptr;
    bool synth_bold = false;
    if (bold) face = open(family + " Bold");
    if (!face) {
        face = open(family);
        synth_bold = bold;
    }
    if (!face) {
        if (!reported_[family]) {
            reported_[family] = true;
            // A family that is in the index but failed to open was already logged by open().
            if (!index_.count(family)) log_.write("unknown font \"" + family + "\": using another face");
        }
        for (auto& [name, entry] : index_)
            if ((face = open(name))) break;
        synth_bold = bold;
    }
    if (!face) return nullptr;
    // Changing the size makes SDL_ttf drop its cached glyphs, so it is done only when needed.
    if (face->size != pixel_size) {
        TTF_SetFontSize(face->font, pixel_size);
        face->size = pixel_size;
    }
    int want = (synth_bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    if (TTF_GetFontStyle(face->font) != want) TTF_SetFontStyle(face->font, want);
    return face->font;
}

bool FontSet::covers(const std::string& family, FontStyle style, const std::string& text) {
    TTF_Font* f = font(family, style, 48);
    if (!f) return false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t ch = utf8_code_point(text, i);
        i = utf8_next(text, i);
        // Control characters, such as line breaks, need no glyph.
        if (ch >= 0x20 && ch != 0x7F && !TTF_GlyphIsProvided32(f, ch)) return false;
    }
    return true;
}

std::string FontSet::family_for(const std::string& family, FontStyle style, const std::string& text) {
    bool plain = true;  // ASCII: every face has it
    for (unsigned char c : text) plain = plain && c < 0x80;
    if (plain || covers(family, style, text)) return family;
    // Bold faces are passed over as families because font() adds the " Bold" suffix itself.
    for (auto& [name, entry] : index_)
        if (name != family && name.find(" Bold") == std::string::npos && covers(name, style, text)) return name;
    // No face has the whole text: the family asked for is kept.
    return family;
}

}  // namespace quorin::sdl
