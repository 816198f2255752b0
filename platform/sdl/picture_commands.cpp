// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/picture_commands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/sdl/nine_slice.h"

namespace quorin::sdl {

namespace {
// Turns the images of scene objects into draw commands on the list given to begin(). add() settles
// sprite and colour from the button's state, then prefers a copy at the drawn pixel size
// (add_prescaled) and falls back to the full texture, cut by add_sliced when framed. With gather_
// set, a picture yields a copy request instead of texture commands; with misses_ set, one that is
// not ready may be requested there and left out of this collection. end_frame() turns the objects
// noted in shown_ into the previous frame's set, which tells appearing pictures from those already
// on screen.
Uint8 to_u8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SDL_Color to_sdl(Color c) { return {to_u8(c.r), to_u8(c.g), to_u8(c.b), to_u8(c.a)}; }

// Keeps the full length of the side that limits the picture and centres the other: aspect 1 in a
// 200 x 100 target gives 100 x 100, moved right by 50. The target's height and `aspect` must be
// above zero.
SDL_FRect fit_aspect(const SDL_FRect& dst, float aspect) {
    float w = dst.w, h = dst.h;
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
}

// A button whose component is off counts as no button; one that is merely not interactable is
// returned and gets the disabled look.
const Button* look_of(const SceneObject& obj) {
    const Button* b = obj.get<Button>();
    return b && b->enabled() ? b : nullptr;
}

// shown_before_ is left alone, so collecting the same frame again still compares with the frame
// before it. The list must outlive the add calls that follow.
void PictureCommands::begin(DrawList& list, float pixels_per_world) {
    list_ = &list;
    pixels_per_world_ = pixels_per_world;
    shown_.clear();
}

void PictureCommands::end_frame() {
    shown_before_.swap(shown_);
    shown_.clear();
}

void PictureCommands::add_placeholder(Command cmd) {
    cmd.kind = Command::Kind::placeholder;
    // Keeps the mark visible for a faint picture: alpha 40 becomes 160, while 255 stays.
    cmd.color.a = std::max<Uint8>(cmd.color.a, 160);
    list_->commands.push_back(cmd);
}

void PictureCommands::add(const SceneObject& obj, const Image& img, SDL_FRect dst, const SDL_Rect& clip) {
    SpriteRef sprite = img.sprite;
    Color c = img.color();
    if (const Button* b = look_of(obj)) {
        const bool disabled = !b->interactable;
        const bool pressed = !disabled && b->pressed();
        bool swapped = false;
        // Only an image showing the button's normal sprite is swapped; any other image on the
        // object keeps its sprite and is shaded below.
        if (sprite && sprite == b->looks.normal && (disabled || pressed)) {
            const SpriteRef& alt = disabled ? b->looks.disabled : b->looks.pressed;
            if (alt && !alt->file.empty()) {
                sprite = alt;
                swapped = true;
            }
        }
        if (!swapped && (disabled || pressed)) {
            float shade = disabled ? kDisabledShade : kPressedShade;
            c = {c.r * shade, c.g * shade, c.b * shade, disabled ? c.a * kDisabledAlpha : c.a};
        }
        if (pressed) {  // sinks a little under the finger
            // Each side moves in by 3%: a 200 x 100 picture shifts by 6 and 3 and becomes 188 x
            // 94.
            float dx = dst.w * 0.03f, dy = dst.h * 0.03f;
            dst = {dst.x + dx, dst.y + dy, dst.w - 2 * dx, dst.h - 2 * dy};
        }
    }
    Command cmd;
    cmd.clip = clip;
    cmd.color = to_sdl(c);
    cmd.dst = dst;
    // Tested before the sprite is looked at, so an invisible picture never causes a decode or a
    // placeholder.
    if (cmd.color.a == 0) return;  // fully transparent: nothing to draw
    if (!sprite) {  // no picture: a plain rectangle of the colour
        cmd.kind = Command::Kind::fill;
        list_->commands.push_back(cmd);
        return;
    }
    if (sprite->file.empty() || textures_.failed(sprite->file)) {
        add_placeholder(cmd);
        return;
    }
    if (img.preserve_aspect && sprite->width > 0 && sprite->height > 0)
        cmd.dst = fit_aspect(dst, static_cast<float>(sprite->width) / static_cast<float>(sprite->height));
    cmd.kind = Command::Kind::texture;
    const bool slice = !img.preserve_aspect && sprite->slice_border > 0;
    // True means the picture is dealt with, by commands or by a request; on false it is drawn from
    // the full-size texture below.
    if (add_prescaled(cmd, *sprite, slice, obj) || gather_) return;
    if (misses_ && !textures_.loaded(sprite->file)) {  // decoded with the others appearing
        TextureCache::CopyRequest r;
        r.file = sprite->file;
        // Drawn size equal to native size asks for the picture as it is in the file, unscaled.
        r.width = r.native_width = sprite->width;
        r.height = r.native_height = sprite->height;
        misses_->push_back(r);
        return;
    }
    SDL_Texture* tex = textures_.get(*sprite);
    if (!tex) {  // could not be decoded (logged once)
        add_placeholder(cmd);
        return;
    }
    cmd.texture = tex;
    cmd.opaque = textures_.opaque(tex);
    if (slice) add_sliced(cmd, obj, *sprite);
    else list_->commands.push_back(cmd);
}


bool PictureCommands::add_prescaled(Command cmd, const Sprite& sprite, bool slice, const SceneObject& obj) {
    const SDL_FRect& d = cmd.dst;
    int x = static_cast<int>(std::lround(d.x)), y = static_cast<int>(std::lround(d.y));
    // The edges are rounded, not the width, so pictures sharing an edge still meet: x 10.4 and
    // width 20.3 give 10 to 31, a width of 21.
    int w = static_cast<int>(std::lround(d.x + d.w)) - x, h = static_cast<int>(std::lround(d.y + d.h)) - y;
    // A picture that rounds to nothing has no copy to make; outside gathering it goes on to the
    // full texture.
    if (w <= 0 || h <= 0) return gather_ != nullptr;
    // Framed pictures keep their border in source pixels: they are always cut from the full size.
    const TextureCache::Source source =
        slice ? TextureCache::Source{sprite.file, sprite.width, sprite.height} : textures_.source_for(sprite, w, h);
    TextureCache::CopyRequest r;
    r.file = source.file;
    r.width = w;
    r.height = h;
    r.native_width = source.width;
    r.native_height = source.height;
    // At its own size the source texture serves directly, so the tint stays in the command instead
    // of being baked in.
    const bool own_size = w == source.width && h == source.height && !slice;
    if (!own_size) r.tint = cmd.color;  // baked into the copy
    if (slice) {
        r.border = sprite.slice_border;
        Vec3 s = obj.transform().lossy_scale();
        // Border 12 at scale 1 and 2 pixels per world unit gives an edge of 24, but in a picture
        // 40 wide it is held to 20 so the two edges do not overlap.
        r.edge_x = static_cast<int>(std::lround(std::min(r.border * std::abs(s.x) * pixels_per_world_, w / 2.0f)));
        r.edge_y = static_cast<int>(std::lround(std::min(r.border * std::abs(s.y) * pixels_per_world_, h / 2.0f)));
    }
    if (gather_) {
        gather_->push_back(r);
        return true;
    }
    // A picture not shown in the last frame gets its copy at once (it is not being animated
    // through sizes); the frame is collected again once the copies are made.
    const bool appears = !shown_before_.count(&obj);
    // Noted only after the gathering exit, so a gathering pass does not make a picture count as
    // shown.
    shown_.insert(&obj);
    // An own-size picture waits whenever its file is not loaded; a scaled one waits only on
    // appearing, and otherwise goes straight to scaled().
    if (misses_ && (own_size ? !textures_.loaded(source.file) : appears && !textures_.has_copy(r))) {
        misses_->push_back(r);
        return true;
    }
    SDL_Texture* t = own_size ? textures_.get(source.file) : textures_.scaled(r);
    if (!t) return false;
    if (const CompactFrame* compact = textures_.compact(t)) {
        add_compact_frame(cmd, t, *compact, {x, y, w, h});
        return true;
    }
    // White leaves the texture's colours unchanged; keeping the tint here would apply it twice.
    if (!own_size) cmd.color = {255, 255, 255, 255};  // the copy carries the tint
    cmd.texture = t;
    cmd.opaque = textures_.opaque(t);
    cmd.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    list_->commands.push_back(cmd);
    return true;
}


// Framed pictures are drawn in nine parts (see Sprite::slice_border), the edges at the drawn
// size of the border.
void PictureCommands::add_sliced(const Command& whole, const SceneObject& obj, const Sprite& sprite) {
    const int border = sprite.slice_border;
    Vec3 s = obj.transform().lossy_scale();
    const SDL_FRect& d = whole.dst;
    float bx = std::min(border * std::abs(s.x) * pixels_per_world_, d.w / 2);
    float by = std::min(border * std::abs(s.y) * pixels_per_world_, d.h / 2);
    const NineSlice slice = nine_slice(d, sprite.width, sprite.height, border, bx, by);
    for (int i = 0; i < slice.count; ++i) {
        Command c = whole;
        c.src = slice.parts[i].src;
        c.dst = slice.parts[i].dst;
        list_->commands.push_back(c);
    }
}


void PictureCommands::add_compact_frame(Command cmd, SDL_Texture* t, const CompactFrame& frame, const SDL_Rect& at) {
    const SDL_FRect d{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                      static_cast<float>(at.h)};
    const int edge_x = frame.edge_x, edge_y = frame.edge_y;
    const SDL_Color middle = frame.middle;
    // The compact texture holds just the two edges and a strip of kCompactMiddle pixels between
    // them, which is stretched to the drawn size while the corners stay one to one.
    const int tex_w = 2 * edge_x + kCompactMiddle, tex_h = 2 * edge_y + kCompactMiddle;
    const NineSlice slice = nine_slice(d, tex_w, tex_h, edge_x, edge_y, static_cast<float>(edge_x),
                                       static_cast<float>(edge_y));
    cmd.texture = t;
    cmd.color = {255, 255, 255, 255};  // the copy carries the tint
    cmd.opaque = false;
    for (int i = 0; i < slice.count; ++i) {
        Command c = cmd;
        c.src = slice.parts[i].src;
        c.dst = slice.parts[i].dst;
        // The middle column starts at edge_x and the middle row at edge_y, so corners match
        // neither test.
        c.even = c.src.x == edge_x || c.src.y == edge_y;  // a side, stretched along itself
        if (c.src.x == edge_x && c.src.y == edge_y) {  // the plain middle: a filled rectangle
            // A fully transparent middle adds no command, leaving what lies below visible.
            if (middle.a == 0) continue;
            c.kind = Command::Kind::fill;
            c.texture = nullptr;
            c.src = {};
            c.color = middle;
        }
        list_->commands.push_back(c);
    }
}

}  // namespace quorin::sdl
