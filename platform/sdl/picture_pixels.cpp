// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/picture_pixels.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/nine_slice.h"

namespace quorin::sdl {

namespace {
// libpng's simple reader writes straight into the texture's pixel format: no second full-size copy
// while it is converted.
bool begin_png(const std::filesystem::path& file, png_image& image) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || file.extension() != ".png") return false;
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;  // byte order of ARGB8888 on a little-endian machine
    return true;
}

bool finish_png(png_image& image, SDL_Surface* into) {
    return png_image_finish_read(&image, nullptr, into->pixels, into->pitch, nullptr) != 0;
}

// Multiplies every pixel by the tint, as drawing with a colour and alpha modulation would; one
// table per channel keeps it to lookups.
void tint_pixels(SDL_Surface* s, SDL_Color t) {
    std::array<std::array<Uint8, 256>, 4> scale;  // a, r, g, b
    const Uint8 factor[4] = {t.a, t.r, t.g, t.b};
    for (int c = 0; c < 4; ++c)
        for (unsigned v = 0; v < 256; ++v) scale[c][v] = static_cast<Uint8>(v * factor[c] / 255);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = Uint32(scale[0][p >> 24]) << 24 | Uint32(scale[1][(p >> 16) & 0xFF]) << 16 |
                     Uint32(scale[2][(p >> 8) & 0xFF]) << 8 | scale[3][p & 0xFF];
        }
    }
}

// A part drawn at its own size: rows copied as they are.
void copy_rows(const SDL_Surface* src, const SDL_Rect& s, SDL_Surface* dst, const SDL_Rect& d) {
    for (int y = 0; y < s.h; ++y)
        std::memcpy(static_cast<Uint8*>(dst->pixels) + (d.y + y) * dst->pitch + d.x * 4,
                    static_cast<const Uint8*>(src->pixels) + (s.y + y) * src->pitch + s.x * 4,
                    static_cast<std::size_t>(s.w) * 4);
}

// SDL's stretcher takes non-const surfaces but only reads the source (never locked: not RLE).
void stretch(const SDL_Surface* src, const SDL_Rect* s, SDL_Surface* dst, const SDL_Rect* d) {
    SDL_SoftStretchLinear(const_cast<SDL_Surface*>(src), s, dst, d);
}
}  // namespace

SDL_Surface* load_picture(const std::filesystem::path& file) {
    if (png_image image; begin_png(file, image)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                        static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
        if (s && finish_png(image, s)) return s;
        if (s) SDL_FreeSurface(s);
        else png_image_free(&image);
    }
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

bool load_picture_into(const std::filesystem::path& file, SDL_Surface* into) {
    if (png_image image; begin_png(file, image)) {
        if (static_cast<int>(image.width) == into->w && static_cast<int>(image.height) == into->h)
            return finish_png(image, into);
        png_image_free(&image);
        return false;
    }
    SDL_Surface* s = load_picture(file);
    const bool fits = s && s->w == into->w && s->h == into->h;
    if (fits) copy_rows(s, {0, 0, s->w, s->h}, into, {0, 0, s->w, s->h});
    if (s) SDL_FreeSurface(s);
    return fits;
}

void draw_copy(const SDL_Surface* src, const CopyLook& look, SDL_Surface* dst) {
    if (look.border <= 0) {
        stretch(src, nullptr, dst, nullptr);
    } else {
        const SDL_FRect whole{0, 0, static_cast<float>(look.width), static_cast<float>(look.height)};
        const NineSlice slice = nine_slice(whole, src->w, src->h, look.border, static_cast<float>(look.edge_x),
                                           static_cast<float>(look.edge_y));
        for (int i = 0; i < slice.count; ++i) {
            const SDL_Rect s = slice.parts[i].src;
            const SDL_FRect& f = slice.parts[i].dst;  // whole pixels
            const SDL_Rect d{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                             static_cast<int>(f.h)};
            const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= dst->w && d.y + d.h <= dst->h;
            if (inside && s.w == d.w && s.h == d.h) copy_rows(src, s, dst, d);  // a corner at its own size
            else stretch(src, &s, dst, &d);
        }
    }
    if (look.tinted()) tint_pixels(dst, look.tint);
}

namespace {
Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The smallest border, at most `border`, outside which every row is the same across and every
// column the same down, with a pixel to spare so that smoothing at a corner's edge reads only
// the plain side beyond it; -1 when the frame is not flat.
int flat_border(const SDL_Surface* s, int border) {
    if (s->w <= 2 * border || s->h <= 2 * border) return -1;
    // For each of `lines` lines of `length` pixels (`at(line, i)`): plain across the middle, and
    // how far the plain run reaches towards either end.
    int need = 0;
    auto lines_plain = [&](int lines, int length, auto at) {
        for (int line = 0; line < lines; ++line) {
            const Uint32 v = at(line, border);
            for (int i = border + 1; i < length - border; ++i)
                if (at(line, i) != v) return false;
            int first = border, end = length - border;
            while (first > 0 && at(line, first - 1) == v) --first;
            while (end < length && at(line, end) == v) ++end;
            need = std::max({need, first, length - end});
        }
        return true;
    };
    if (!lines_plain(s->h, s->w, [s](int y, int x) { return pixel(s, x, y); }) ||
        !lines_plain(s->w, s->h, [s](int x, int y) { return pixel(s, x, y); }))
        return -1;
    return std::min(border, need + 1);
}
}  // namespace

std::optional<CopyLook> compact_look(const SDL_Surface* src, const CopyLook& look) {
    if (look.border <= 0) return std::nullopt;
    const int cut = flat_border(src, look.border);
    if (cut < 0) return std::nullopt;
    CopyLook c = look;
    // The corners keep the scale the whole border would have given them.
    c.border = cut;
    c.edge_x = static_cast<int>(std::lround(static_cast<double>(cut) * look.edge_x / look.border));
    c.edge_y = static_cast<int>(std::lround(static_cast<double>(cut) * look.edge_y / look.border));
    c.width = 2 * c.edge_x + kCompactMiddle;
    c.height = 2 * c.edge_y + kCompactMiddle;
    if (2 * c.width * c.height > look.width * look.height) return std::nullopt;
    return c;
}

CompactFrame compact_frame(const SDL_Surface* copy, const CopyLook& compact) {
    const Uint32 p = pixel(copy, compact.edge_x + kCompactMiddle / 2, compact.edge_y + kCompactMiddle / 2);
    const SDL_Color middle{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                           static_cast<Uint8>(p >> 24)};
    return {compact.edge_x, compact.edge_y, middle};
}

SDL_Surface* make_copy(const SDL_Surface* src, const CopyLook& look) {
    // A new surface starts transparent: SDL clears its pixels.
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, look.width, look.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (dst) draw_copy(src, look, dst);
    return dst;
}

SDL_Surface* make_copy(const SDL_Surface* src, const CopyLook& look, std::optional<CompactFrame>& compact) {
    const std::optional<CopyLook> small = compact_look(src, look);
    SDL_Surface* made = make_copy(src, small ? *small : look);
    if (made && small) compact = compact_frame(made, *small);
    return made;
}

namespace {
// The source pixels each of `out` pixels covers over `in` (out <= in), and their shares.
struct Span {
    int first = 0;
    std::vector<double> share;
};
std::vector<Span> area_spans(int in, int out) {
    std::vector<Span> spans(static_cast<std::size_t>(out));
    const double step = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        const double from = i * step, to = (i + 1) * step;
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(from);
        for (int p = s.first; p < in && p < to; ++p)
            s.share.push_back((std::min<double>(p + 1, to) - std::max<double>(p, from)) / step);
    }
    return spans;
}
}  // namespace

SDL_Surface* shrink_picture(const SDL_Surface* src, int width, int height) {
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || width <= 0 || height <= 0 || width > src->w ||
        height > src->h)
        return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    const std::vector<Span> across = area_spans(src->w, width), down = area_spans(src->h, height);
    // Across each source row first, colours premultiplied by alpha; then down the columns.
    using Sum = std::array<double, 4>;  // alpha, then red, green and blue times alpha
    std::vector<Sum> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(src->h));
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < width; ++x) {
            const Span& s = across[static_cast<std::size_t>(x)];
            Sum& sum = rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            sum = {};
            for (std::size_t k = 0; k < s.share.size(); ++k) {
                const Uint32 p = pixel(src, s.first + static_cast<int>(k), y);
                const double a = static_cast<double>(p >> 24), w = s.share[k];
                sum[0] += w * a;
                for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c) + 1] += w * a * ((p >> (16 - 8 * c)) & 0xFF);
            }
        }
    for (int y = 0; y < height; ++y) {
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        const Span& s = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            Sum sum{};
            for (std::size_t k = 0; k < s.share.size(); ++k) {
                const Sum& r = rows[static_cast<std::size_t>(s.first + static_cast<int>(k)) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)];
                for (std::size_t c = 0; c < 4; ++c) sum[c] += s.share[k] * r[c];
            }
            auto byte = [](double v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0, 255.0))); };
            Uint32 p = byte(sum[0]) << 24;
            if (sum[0] > 0)
                for (int c = 0; c < 3; ++c) p |= byte(sum[static_cast<std::size_t>(c) + 1] / sum[0]) << (16 - 8 * c);
            out[x] = p;
        }
    }
    return dst;
}

bool all_opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

bool stored_opaque(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (file.extension() != ".png" || !png_image_begin_read_from_file(&image, file.c_str())) return false;
    const bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    png_image_free(&image);
    return opaque;
}

}  // namespace quorin::sdl
