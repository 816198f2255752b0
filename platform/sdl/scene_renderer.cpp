#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/line.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace quorin::sdl {

namespace {
Uint8 to_u8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color to_sdl(Color c) { return {to_u8(c.r), to_u8(c.g), to_u8(c.b), to_u8(c.a)}; }
SDL_Color lerp(SDL_Color a, SDL_Color b, float t) {
    auto l = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// Unity-like control looks: a pressed control darkens, a disabled one greys and fades.
constexpr float kPressedShade = 0.80f;
constexpr float kDisabledShade = 0.75f;
constexpr float kDisabledAlpha = 0.5f;

int align_column(TextAlignment a) {
    switch (a) {
        case TextAlignment::upper_left: case TextAlignment::middle_left: case TextAlignment::lower_left: return 0;
        case TextAlignment::upper_right: case TextAlignment::middle_right: case TextAlignment::lower_right: return 2;
        default: return 1;
    }
}
int align_row(TextAlignment a) {
    switch (a) {
        case TextAlignment::upper_left: case TextAlignment::upper_center: case TextAlignment::upper_right: return 0;
        case TextAlignment::lower_left: case TextAlignment::lower_center: case TextAlignment::lower_right: return 2;
        default: return 1;
    }
}

void hash_bytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// The button whose look an object shows: its own, when enabled.
const Button* look_of(const SceneObject& obj) {
    const Button* b = obj.get<Button>();
    return b && b->enabled() ? b : nullptr;
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Engine& engine, FontSet& fonts)
    : renderer_(renderer), engine_(engine), textures_(renderer, engine.log()), texts_(renderer, fonts) {}

SDL_FRect SceneRenderer::to_pixels(const WorldRect& r) const {
    CanvasView::FRect f = view_.to_window(r);
    return {f.x, f.y, f.w, f.h};
}

SDL_Rect SceneRenderer::clip_of(const Placement& place) const {
    const PixelRect& v = view_.viewport();
    SDL_Rect clip{v.x, v.y, v.w, v.h};
    if (!place.clipped) return clip;
    SDL_FRect c = to_pixels(place.clip);
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
    SDL_Rect out{};
    if (!SDL_IntersectRect(&clip, &r, &out)) out = {0, 0, 0, 0};
    return out;
}

void SceneRenderer::collect(const CanvasView& view, int output_width, int output_height, double seconds) {
    view_ = view;
    output_w_ = output_width;
    output_h_ = output_height;
    seconds_ = seconds;
    commands_.clear();
    vertices_.clear();
    raw_revisions_ = 0;
    drop_gone_raw_textures();
    const SDL_Rect whole{0, 0, output_width, output_height};
    Command bars;
    bars.kind = Command::Kind::clear;
    bars.dst = {0, 0, static_cast<float>(output_width), static_cast<float>(output_height)};
    bars.clip = whole;
    bars.color = kBars;
    commands_.push_back(bars);
    Scene* scene = engine_.scene();
    std::vector<std::pair<const Line*, Placement>> lines;
    std::size_t canvas_start = commands_.size();
    if (scene) {
        const Text* caret_text = nullptr;
        walk(*scene, [&](SceneObject& o, const Placement&) {
            if (const InputField* f = o.get<InputField>(); f && f->focused() && f->can_edit())
                caret_text = f->text_component.get();
        });
        if (scene != last_scene_) {
            // A new scene: every picture it shows first is made ready together.
            std::vector<TextureCache::CopyRequest> wanted;
            gather_ = &wanted;
            walk(*scene, [&](SceneObject& o, const Placement& place) {
                if (const Image* img = o.get<Image>(); img && img->enabled()) add_image(o, *img, place);
            });
            gather_ = nullptr;
            commands_.resize(canvas_start);
            vertices_.clear();
            textures_.prepare(wanted);
            last_scene_ = scene;
        }
        walk(*scene, [&](SceneObject& o, const Placement& place) {
            for (Component* c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* img = dynamic_cast<const Image*>(c)) add_image(o, *img, place);
                else if (auto* text = dynamic_cast<const Text*>(c)) add_text(o, *text, place, text == caret_text);
                else if (auto* line = dynamic_cast<const Line*>(c)) lines.emplace_back(line, place);
                else if (auto* slider = dynamic_cast<const Slider*>(c)) add_slider(*slider, place);
                else if (auto* raw = dynamic_cast<const RawImage*>(c)) add_raw_image(o, *raw, place);
            }
        });
    }
    // Lines: beneath the canvas (order <= 0) or over it, by sorting order then hierarchy order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first->sorting_order < b.first->sorting_order; });
    std::vector<Command> under;
    for (const auto& [line, place] : lines) {
        if (line->sorting_order > 0) {
            add_line(*line, place);
        } else {
            std::size_t before = commands_.size();
            add_line(*line, place);
            under.insert(under.end(), commands_.begin() + static_cast<std::ptrdiff_t>(before), commands_.end());
            commands_.resize(before);
        }
    }
    commands_.insert(commands_.begin() + static_cast<std::ptrdiff_t>(canvas_start), under.begin(), under.end());
    std::uint64_t h = 1469598103934665603ull;
    for (const Command& c : commands_) {
        hash_bytes(h, &c.kind, sizeof c.kind);
        hash_bytes(h, &c.texture, sizeof c.texture);
        hash_bytes(h, &c.dst, sizeof c.dst);
        hash_bytes(h, &c.src, sizeof c.src);
        hash_bytes(h, &c.clip, sizeof c.clip);
        hash_bytes(h, &c.color, sizeof c.color);
        hash_bytes(h, &c.vertex_count, sizeof c.vertex_count);
        hash_bytes(h, &c.opaque, sizeof c.opaque);
    }
    hash_bytes(h, &raw_revisions_, sizeof raw_revisions_);
    for (const SDL_Vertex& v : vertices_) {
        hash_bytes(h, &v.position, sizeof v.position);
        hash_bytes(h, &v.color, sizeof v.color);
    }
    signature_ = h;
    texts_.end_frame();
    textures_.end_frame();
}

void SceneRenderer::add_image(const SceneObject& obj, const Image& img, const Placement& place) {
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    SDL_FRect dst = to_pixels(wr);
    SpriteRef sprite = img.sprite;
    Color c = img.color();
    if (const Button* b = look_of(obj)) {
        const bool disabled = !b->interactable;
        const bool pressed = !disabled && b->pressed();
        bool swapped = false;
        if (sprite && sprite->name == "Images/Button" && (disabled || pressed)) {
            SpriteRef alt = engine_.resources().sprite(disabled ? "Images/ButtonDisabled" : "Images/ButtonPressed");
            if (!alt->file.empty()) {
                sprite = alt;
                swapped = true;
            }
        }
        if (!swapped && (disabled || pressed)) {
            float shade = disabled ? kDisabledShade : kPressedShade;
            c = {c.r * shade, c.g * shade, c.b * shade, disabled ? c.a * kDisabledAlpha : c.a};
        }
        if (pressed) {  // sinks a little under the finger
            float dx = dst.w * 0.03f, dy = dst.h * 0.03f;
            dst = {dst.x + dx, dst.y + dy, dst.w - 2 * dx, dst.h - 2 * dy};
        }
    }
    Command cmd;
    cmd.clip = clip_of(place);
    cmd.color = to_sdl(c);
    cmd.dst = dst;
    if (cmd.color.a == 0) return;  // fully transparent: nothing to draw
    if (!sprite) {  // no picture: a plain rectangle of the colour
        cmd.kind = Command::Kind::fill;
        commands_.push_back(cmd);
        return;
    }
    if (sprite->file.empty() || textures_.failed(sprite->file)) {
        cmd.kind = Command::Kind::placeholder;
        cmd.color.a = std::max<Uint8>(cmd.color.a, 160);
        commands_.push_back(cmd);
        return;
    }
    if (img.preserve_aspect && sprite->width > 0 && sprite->height > 0) {
        float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        float w = dst.w, h = dst.h;
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
        cmd.dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    cmd.kind = Command::Kind::texture;
    const bool slice = !img.preserve_aspect && sliced(sprite->name);
    if (add_prescaled(cmd, *sprite, slice, obj) || gather_) return;
    SDL_Texture* tex = textures_.get(*sprite);
    if (!tex) {  // could not be decoded (logged once)
        cmd.kind = Command::Kind::placeholder;
        cmd.color.a = std::max<Uint8>(cmd.color.a, 160);
        commands_.push_back(cmd);
        return;
    }
    cmd.texture = tex;
    cmd.opaque = textures_.opaque(tex);
    if (slice) add_sliced(cmd, obj, sprite->width, sprite->height);
    else commands_.push_back(cmd);
}

bool SceneRenderer::add_prescaled(Command cmd, const Sprite& sprite, bool slice, const SceneObject& obj) {
    const SDL_FRect& d = cmd.dst;
    int x = static_cast<int>(std::lround(d.x)), y = static_cast<int>(std::lround(d.y));
    int w = static_cast<int>(std::lround(d.x + d.w)) - x, h = static_cast<int>(std::lround(d.y + d.h)) - y;
    if (w <= 0 || h <= 0) return gather_ != nullptr;
    TextureCache::CopyRequest r;
    r.file = sprite.file;
    r.width = w;
    r.height = h;
    r.native_width = sprite.width;
    r.native_height = sprite.height;
    const bool own_size = w == sprite.width && h == sprite.height && !slice;
    if (!own_size) r.tint = cmd.color;  // baked into the copy
    if (slice) {
        r.border = std::max(1, std::min(sprite.width, sprite.height) / 2 - 2);
        Vec3 s = obj.transform().lossy_scale();
        r.edge_x = static_cast<int>(std::lround(std::min(r.border * std::abs(s.x) * view_.pixels_per_world(), w / 2.0f)));
        r.edge_y = static_cast<int>(std::lround(std::min(r.border * std::abs(s.y) * view_.pixels_per_world(), h / 2.0f)));
    }
    if (gather_) {
        gather_->push_back(r);
        return true;
    }
    SDL_Texture* t = own_size ? textures_.get(sprite.file) : textures_.scaled(r);
    if (!t) return false;
    if (!own_size) cmd.color = {255, 255, 255, 255};  // the copy carries the tint
    cmd.texture = t;
    cmd.opaque = textures_.opaque(t);
    cmd.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    commands_.push_back(cmd);
    return true;
}

// Frames of controls: buttons, input boxes and panels.
bool SceneRenderer::sliced(const std::string& sprite_name) {
    for (const char* prefix : {"Images/Button", "Images/Blank", "Images/Panel"})
        if (sprite_name.rfind(prefix, 0) == 0) return true;
    return false;
}

// Button pictures are drawn in nine parts, so their rounded ends keep their shape on a button
// of any size: the corners at their own size, the edges and the middle stretched.
void SceneRenderer::add_sliced(const Command& whole, const SceneObject& obj, int tex_w, int tex_h) {
    const int border = std::max(1, std::min(tex_w, tex_h) / 2 - 2);
    Vec3 s = obj.transform().lossy_scale();
    const SDL_FRect& d = whole.dst;
    float bx = std::min(border * std::abs(s.x) * view_.pixels_per_world(), d.w / 2);
    float by = std::min(border * std::abs(s.y) * view_.pixels_per_world(), d.h / 2);
    const int sx[4] = {0, border, tex_w - border, tex_w};
    const int sy[4] = {0, border, tex_h - border, tex_h};
    // Whole pixels, so the parts meet without seams.
    const float dx[4] = {std::round(d.x), std::round(d.x + bx), std::round(d.x + d.w - bx), std::round(d.x + d.w)};
    const float dy[4] = {std::round(d.y), std::round(d.y + by), std::round(d.y + d.h - by), std::round(d.y + d.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Command c = whole;
            c.src = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            c.dst = {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (c.src.w > 0 && c.src.h > 0 && c.dst.w > 0 && c.dst.h > 0) commands_.push_back(c);
        }
}

void SceneRenderer::add_text(const SceneObject& obj, const Text& text, const Placement& place, bool caret) {
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    SDL_FRect box = to_pixels(wr);
    if (text.inset > 0) {
        const float in = std::min(text.inset, 0.45f);
        box = {box.x + box.w * in, box.y + box.h * in, box.w * (1 - 2 * in), box.h * (1 - 2 * in)};
    }
    Vec3 s = obj.transform().lossy_scale();
    float sy = std::abs(s.y), sx = std::abs(s.x);
    if (sy <= 0 || sx <= 0) return;
    const float k = sy * view_.pixels_per_world();  // pixels per unit of the object's space
    const float squeeze = sx / sy;                  // a text scaled sideways is drawn squeezed
    const int wrap = std::max(1, static_cast<int>(box.w / squeeze));
    TextKey key{text.text(), text.font.name, text.style, 0, wrap, align_column(text.alignment), text.line_spacing};
    int size;
    if (text.best_fit) {
        int lo = std::max(1, static_cast<int>(std::lround(text.min_size * k)));
        int hi = std::max(lo, static_cast<int>(std::lround(text.max_size * k)));
        size = key.text.empty() ? hi : texts_.best_fit(key, lo, hi, wrap, static_cast<int>(box.h));
    } else {
        size = static_cast<int>(std::lround(text.font_size * k));
    }
    if (size < 2) return;
    key.size = size;
    const RenderedText* r = texts_.get(key);
    if (!r) {  // no font at all: an outline marks where the text belongs
        Command cmd;
        cmd.kind = Command::Kind::placeholder;
        cmd.dst = box;
        cmd.clip = clip_of(place);
        cmd.color = {255, 255, 255, 90};
        commands_.push_back(cmd);
        return;
    }
    float w = static_cast<float>(r->width) * squeeze, h = static_cast<float>(r->height);
    int col = align_column(text.alignment), row = align_row(text.alignment);
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
    float lh = static_cast<float>(r->line_height);
    float block_h = r->texture ? h : lh;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - block_h) / 2 : box.y + box.h - block_h;
    Color c = text.color;
    if (const Button* b = look_of(obj); b && !b->interactable) c.a *= kDisabledAlpha;
    Command cmd;
    cmd.clip = clip_of(place);
    cmd.color = to_sdl(c);
    if (r->texture) {
        cmd.kind = Command::Kind::texture;
        cmd.texture = r->texture;
        cmd.dst = {x, y, w, h};
        commands_.push_back(cmd);
    }
    if (caret && std::fmod(seconds_, 1.0) < 0.6) {
        float cx = x + static_cast<float>(r->last_line_x + r->last_line_width) * squeeze;
        if (!r->texture) cx = col == 0 ? box.x : col == 1 ? box.x + box.w / 2 : box.x + box.w;
        float cy = y + std::max(0, r->lines - 1) * lh * text.line_spacing;
        Command bar = cmd;
        bar.kind = Command::Kind::fill;
        bar.texture = nullptr;
        bar.dst = {cx + 2, cy + lh * 0.12f, std::max(2.0f, lh * 0.06f), lh * 0.76f};
        commands_.push_back(bar);
    }
}


void SceneRenderer::add_quad(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color ca, SDL_Color cb) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    if (len <= 0) return;
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, ca, {0, 0}}, {{a.x - nx, a.y - ny}, ca, {0, 0}},
                       {{b.x + nx, b.y + ny}, cb, {0, 0}}, {{b.x - nx, b.y - ny}, cb, {0, 0}}};
    for (int i : {0, 1, 2, 1, 3, 2}) vertices_.push_back(v[i]);
}

void SceneRenderer::add_disc(SDL_FPoint c, float radius, SDL_Color color) {
    constexpr int kSides = 20;
    for (int i = 0; i < kSides; ++i) {
        float a0 = static_cast<float>(i) / kSides * 6.2831853f, a1 = static_cast<float>(i + 1) / kSides * 6.2831853f;
        vertices_.push_back({c, color, {0, 0}});
        vertices_.push_back({{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius}, color, {0, 0}});
        vertices_.push_back({{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius}, color, {0, 0}});
    }
}

void SceneRenderer::add_line(const Line& line, const Placement& place) {
    if (line.points.size() < 2 || line.width <= 0) return;
    const SceneObject& obj = line.object();
    Vec3 base = obj.transform().position();
    Vec3 s = obj.transform().lossy_scale();
    std::vector<SDL_FPoint> pts;
    for (const Vec3& p : line.points) {
        Vec3 w = line.use_world_space ? p : base + scale(s, p);
        Vec2 px = view_.world_to_window({w.x + place.offset.x, w.y + place.offset.y, w.z});
        pts.push_back({px.x, px.y});
    }
    float width = line.use_world_space ? line.width / 108.0f * view_.pixels_per_world()
                                       : line.width * std::abs(s.y) * view_.pixels_per_world();
    width = std::max(1.0f, width);
    std::vector<float> along(pts.size(), 0);
    for (std::size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    float total = along.back() > 0 ? along.back() : 1;
    SDL_Color a = to_sdl(line.start_color), b = to_sdl(line.end_color);
    Command cmd;
    cmd.kind = Command::Kind::geometry;
    cmd.clip = clip_of(place);
    cmd.first_vertex = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        add_quad(pts[i], pts[i + 1], width, lerp(a, b, along[i] / total), lerp(a, b, along[i + 1] / total));
    for (std::size_t i = 0; i < pts.size(); ++i) add_disc(pts[i], width / 2, lerp(a, b, along[i] / total));
    cmd.vertex_count = static_cast<std::uint32_t>(vertices_.size()) - cmd.first_vertex;
    if (cmd.vertex_count) commands_.push_back(cmd);
}

void SceneRenderer::add_slider(const Slider& slider, const Placement& place) {
    const SceneObject& obj = slider.object();
    if (obj.child_count() > 0) return;  // a slider built of its own pictures draws itself
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    SDL_FRect r = to_pixels(wr);
    float t = std::clamp(slider.normalized_value(), 0.0f, 1.0f);
    float track_h = std::max(4.0f, r.h * 0.3f);
    float cy = r.y + r.h / 2;
    float radius = r.h / 2;
    float x0 = r.x + radius, x1 = r.x + r.w - radius;
    if (x1 < x0) x0 = x1 = r.x + r.w / 2;
    float hx = x0 + (x1 - x0) * t;
    const Uint8 alpha = slider.interactable ? 255 : 128;
    SDL_Color track{215, 213, 230, alpha}, fill{88, 160, 235, alpha}, ring{60, 100, 170, alpha},
        knob{255, 255, 255, alpha};
    Command cmd;
    cmd.kind = Command::Kind::geometry;
    cmd.clip = clip_of(place);
    cmd.first_vertex = static_cast<std::uint32_t>(vertices_.size());
    add_quad({x0, cy}, {x1, cy}, track_h, track, track);
    add_disc({x0, cy}, track_h / 2, fill);
    add_disc({x1, cy}, track_h / 2, track);
    add_quad({x0, cy}, {hx, cy}, track_h, fill, fill);
    add_disc({hx, cy}, radius, ring);
    add_disc({hx, cy}, radius * 0.8f, knob);
    cmd.vertex_count = static_cast<std::uint32_t>(vertices_.size()) - cmd.first_vertex;
    commands_.push_back(cmd);
}

void SceneRenderer::draw() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Command& c : commands_) {
        if (c.clip.w <= 0 || c.clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &c.clip);
        switch (c.kind) {
            case Command::Kind::clear:
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, 255);
                SDL_RenderClear(renderer_);
                break;
            case Command::Kind::texture:
                // Opaque pictures are copied, not blended: much faster in software.
                SDL_SetTextureBlendMode(c.texture, c.opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                               : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyF(renderer_, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst);
                break;
            case Command::Kind::fill:
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer_, &c.dst);
                break;
            case Command::Kind::placeholder: {
                // A missing picture: a soft grey card with a cross, so the gap is visible.
                SDL_SetRenderDrawColor(renderer_, 226, 224, 232, c.color.a);
                SDL_RenderFillRectF(renderer_, &c.dst);
                SDL_SetRenderDrawColor(renderer_, 150, 146, 168, c.color.a);
                SDL_RenderDrawRectF(renderer_, &c.dst);
                SDL_RenderDrawLineF(renderer_, c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
                SDL_RenderDrawLineF(renderer_, c.dst.x + c.dst.w, c.dst.y, c.dst.x, c.dst.y + c.dst.h);
                break;
            }
            case Command::Kind::geometry:
                SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + c.first_vertex,
                                   static_cast<int>(c.vertex_count), nullptr, 0);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace quorin::sdl

namespace quorin::sdl {

SceneRenderer::~SceneRenderer() {
    for (auto& [key, t] : raw_textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void SceneRenderer::drop_gone_raw_textures() {
    for (auto it = raw_textures_.begin(); it != raw_textures_.end();) {
        if (it->second.owner.alive()) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = raw_textures_.erase(it);
    }
}

void SceneRenderer::add_raw_image(const SceneObject& obj, const RawImage& raw, const Placement& place) {
    if (!raw.has_picture()) return;
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    const RawImage::Picture& pic = raw.picture();
    if (pic.rgba->size() < static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 4) return;
    RawTexture& t = raw_textures_[&raw];
    if (!t.owner.alive()) t.owner = Ref<const RawImage>(raw);
    if (!t.texture || t.width != pic.width || t.height != pic.height) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pic.width,
                                      pic.height);
        t.width = pic.width;
        t.height = pic.height;
        t.revision = 0;
        if (!t.texture) return;
    }
    if (t.revision != raw.revision()) {
        SDL_UpdateTexture(t.texture, nullptr, pic.rgba->data(), pic.width * 4);
        t.revision = raw.revision();
    }
    raw_revisions_ = raw_revisions_ * 31 + raw.revision();
    SDL_FRect dst = to_pixels(wr);
    if (raw.preserve_aspect) {
        float aspect = static_cast<float>(pic.width) / static_cast<float>(pic.height);
        float w = dst.w, h = dst.h;
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    Command cmd;
    cmd.kind = Command::Kind::texture;
    cmd.texture = t.texture;
    cmd.dst = dst;
    cmd.clip = clip_of(place);
    cmd.color = to_sdl(raw.color);
    commands_.push_back(cmd);
}

}  // namespace quorin::sdl
