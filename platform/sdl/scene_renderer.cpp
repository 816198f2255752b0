// SPDX-License-Identifier: Apache-2.0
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
#include "platform/sdl/damage.h"
#include "platform/sdl/picture_commands.h"
#include "platform/sdl/shapes.h"

namespace quorin::sdl {

namespace {
// Turns a scene into a flat list of draw commands and paints the areas of the output that changed.
// collect takes the view and time, has pictures that are not ready prepared, fills list_ back to
// front and hashes its commands. draw compares those hashes with the ones kept from the last draw,
// so it has to come after collect. The add_ methods each turn one component into commands, in
// output pixels and clipped to the viewport. When a moving part is replaced by its picture, list_
// is what gets painted while unreplaced_ is what gets compared.
int align_column(TextAlignment a) {
    switch (a) {
        case TextAlignment::upper_left: case TextAlignment::middle_left: case TextAlignment::lower_left: return 0;
        case TextAlignment::upper_right: case TextAlignment::middle_right: case TextAlignment::lower_right: return 2;
        default: return 1;
    }
}
// Whole pixels in a length that a float step can leave just short of them (a box moved by whole
// pixels through world units): a moving text keeps the size it fits at.
int whole_pixels(float v) { return static_cast<int>(v + 1.0f / 64); }
// The same 0, 1, 2 scheme going down: top, middle, bottom. An alignment not listed counts as the
// middle.
int align_row(TextAlignment a) {
    switch (a) {
        case TextAlignment::upper_left: case TextAlignment::upper_center: case TextAlignment::upper_right: return 0;
        case TextAlignment::lower_left: case TextAlignment::lower_center: case TextAlignment::lower_right: return 2;
        default: return 1;
    }
}
}  // namespace

// pictures_ holds a reference to textures_, so textures_ has to be constructed first and outlive
// it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Engine& engine, FontSet& fonts)
    : engine_(engine), textures_(renderer, engine.log()), pictures_(textures_), texts_(renderer, fonts),
      layers_(renderer), moving_(renderer), videos_(renderer) {}

SceneRenderer::~SceneRenderer() = default;

SDL_FRect SceneRenderer::to_pixels(const WorldRect& r) const {
    CanvasView::FRect f = view_.to_window(r);
    return {f.x, f.y, f.w, f.h};
}

// The viewport bounds every clip, so nothing of the scene is drawn over the bars around it. A
// placement's own clip is widened to whole pixels and can only narrow the viewport further.
SDL_Rect SceneRenderer::clip_of(const Placement& place) const {
    const PixelRect& v = view_.viewport();
    SDL_Rect clip{v.x, v.y, v.w, v.h};
    if (!place.clipped) return clip;
    SDL_FRect c = to_pixels(place.clip);
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
    SDL_Rect out{};
    // Clips that do not meet leave an empty rectangle, which hides the command instead of leaving
    // it unclipped.
    if (!SDL_IntersectRect(&clip, &r, &out)) out = {0, 0, 0, 0};
    return out;
}

// Builds the frame that draw will paint. It can run more than once for one engine frame; the
// texture cache's frame is ended only when the engine's frame number has moved on.
void SceneRenderer::collect(const CanvasView& view, int output_width, int output_height, double seconds) {
    // The same frame collected again (drawn whole after in parts) is not a later frame: it must
    // draw the same pictures, not the copies its first collection settled.
    if (const std::int64_t frame = engine_.clock().frame(); frame != collected_frame_) {
        collected_frame_ = frame;
        textures_.end_frame();
    }
    // Stored before any walk, because to_pixels, clip_of and the add_ methods read the view and
    // the output size from these members.
    view_ = view;
    output_w_ = output_width;
    output_h_ = output_height;
    seconds_ = seconds;
    Scene* scene = engine_.scene();
    const Text* caret_text = nullptr;
    if (scene) {
        has_fields_ = false;
        walk(*scene, [&](SceneObject& o, const Placement&) {
            const InputField* f = o.get<InputField>();
            if (!f || !f->can_edit()) return;
            has_fields_ = true;
            // The caret is tied to the field's text component, since that is the component
            // fill_list meets when it draws. If several fields claim the focus, the last one
            // walked gets it.
            if (f->focused()) caret_text = f->text_component.get();
        });
        // The caret blinks from when its field took the focus or was last typed in: it shows at
        // once on the blank touched and after each key, and stays while the keyboard slides in
        // (the scene moving as one picture).
        if (caret_text != caret_of_ || (caret_text && caret_text->text() != caret_shows_)) {
            caret_of_ = caret_text;
            caret_shows_ = caret_text ? caret_text->text() : std::string();
            caret_since_ = seconds;
        }
        if (scene != last_scene_) {
            // A new scene: every picture it shows first is made ready together.
            std::vector<TextureCache::CopyRequest> wanted;
            list_.clear();
            pictures_.begin(list_, view_.pixels_per_world());
            // While gathering, add_image records the copies needed and makes no command, so this
            // walk leaves list_ empty. It goes through the same add_image as the real pass, so
            // that both work out the same sizes.
            pictures_.gather(&wanted);
            walk(*scene, [&](SceneObject& o, const Placement& place) {
                if (const Image* img = o.get<Image>(); img && img->enabled()) add_image(o, *img, place);
            });
            pictures_.gather(nullptr);
            textures_.prepare(wanted);
            last_scene_ = scene;
            layers_.forget();
            moving_.forget();
            pictures_.forget_shown();
            drawn_hashes_.clear();  // drawn whole
        }
    }
    // Pictures that appear (a panel opened, a banner shown) are made ready together as well,
    // and the frame collected again with them.
    std::vector<TextureCache::CopyRequest> appearing;
    // The first pass leaves out pictures whose copy is missing and notes them. The second pass
    // runs with the collecting off, so nothing is left out again, even if a copy could not be
    // made.
    pictures_.collect_misses(&appearing);
    fill_list(scene, caret_text);
    pictures_.collect_misses(nullptr);
    if (!appearing.empty()) {
        textures_.prepare(appearing);
        fill_list(scene, caret_text);
    }
    // Called once, after the last pass: ending the frame between the passes would make the
    // appearing pictures count as already shown.
    pictures_.end_frame();
    layered_ = moving_.apply(list_, engine_.clock().frame(), unreplaced_);
    auto tidy = [](DrawList& list) {
        list.merge_stacked_fills();
        list.drop_covered();
    };
    // Tidying comes before hashing, as draw passes list_ and hashes_ on together and the two have
    // to match command for command.
    tidy(list_);
    if (layered_) tidy(unreplaced_);
    hashes_ = list_.command_hashes();
    // A moving part drawn from its picture shows exactly what its commands draw: what changed
    // on the screen is what changed among them.
    if (layered_) unreplaced_hashes_ = unreplaced_.command_hashes();
    signature_ = DrawList::signature(hashes_, videos_.revisions());
    texts_.end_frame();
}

void SceneRenderer::fill_list(Scene* scene, const Text* caret_text) {
    list_.clear();
    pictures_.begin(list_, view_.pixels_per_world());
    videos_.begin_frame();
    const SDL_Rect whole{0, 0, output_w_, output_h_};
    Command bars;
    bars.kind = Command::Kind::clear;
    bars.dst = {0, 0, static_cast<float>(output_w_), static_cast<float>(output_h_)};
    bars.clip = whole;
    bars.color = kBars;
    list_.commands.push_back(bars);
    std::vector<std::pair<const Line*, Placement>> lines;
    // The position just after the bars' clear, where the lines beneath go in at the end. Put any
    // earlier, they would be wiped by the clear.
    std::size_t canvas_start = list_.commands.size();
    if (scene) {
        walk(*scene, [&](SceneObject& o, const Placement& place) {
            const std::size_t before = list_.commands.size();
            // Components draw in the order the object holds them, so a later one lies over an
            // earlier one. Lines are only noted here, as their place depends on the sorting order
            // of all of them.
            for (Component* c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* img = dynamic_cast<const Image*>(c)) add_image(o, *img, place);
                else if (auto* text = dynamic_cast<const Text*>(c)) add_text(o, *text, place, text == caret_text);
                else if (auto* line = dynamic_cast<const Line*>(c)) lines.emplace_back(line, place);
                else if (auto* slider = dynamic_cast<const Slider*>(c)) add_slider(*slider, place);
                else if (auto* raw = dynamic_cast<const RawImage*>(c)) add_raw_image(o, *raw, place);
            }
            if (list_.commands.size() == before) return;
            const SceneObject* root = &o;
            while (root->parent()) root = root->parent();
            // Every command the object added is marked with its topmost ancestor, so commands of
            // one root share a group. Lines are added after the walk and get no group here.
            for (std::size_t i = before; i < list_.commands.size(); ++i) list_.commands[i].group = root;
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
            // The line is appended as usual, then its command is moved to `under`. Its vertices
            // stay in list_.vertices, so the command's first_vertex still holds wherever the
            // command ends up.
            std::size_t before = list_.commands.size();
            add_line(*line, place);
            under.insert(under.end(), list_.commands.begin() + static_cast<std::ptrdiff_t>(before),
                         list_.commands.end());
            list_.commands.resize(before);
        }
    }
    list_.commands.insert(list_.commands.begin() + static_cast<std::ptrdiff_t>(canvas_start), under.begin(),
                          under.end());
}

// Used both by the gathering walk and by fill_list; whether a command or a copy request comes out
// depends on the mode pictures_ is in.
void SceneRenderer::add_image(const SceneObject& obj, const Image& img, const Placement& place) {
    const WorldRect wr = place.rect(obj);
    if (!wr.empty()) pictures_.add(obj, img, to_pixels(wr), clip_of(place));
}

void SceneRenderer::add_text(const SceneObject& obj, const Text& text, const Placement& place, bool caret) {
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    SDL_FRect box = to_pixels(wr);
    if (text.inset > 0) {
        // Capped at 0.45 a side, so at least a tenth of the box is left. An inset of 0.1 in a box
        // 200 wide starts 20 further in and leaves 160.
        const float in = std::min(text.inset, 0.45f);
        box = {box.x + box.w * in, box.y + box.h * in, box.w * (1 - 2 * in), box.h * (1 - 2 * in)};
    }
    Vec3 s = obj.transform().lossy_scale();
    float sy = std::abs(s.y), sx = std::abs(s.x);
    // A scale of zero shows nothing, and would divide by zero in the squeeze below.
    if (sy <= 0 || sx <= 0) return;
    const float k = sy * view_.pixels_per_world();  // pixels per unit of the object's space
    const float squeeze = sx / sy;                  // a text scaled sideways is drawn squeezed
    // The text is laid out unsqueezed, so it wraps at the box's width before squeezing. A box 100
    // pixels wide with sx 0.5 and sy 1 wraps at 200, and the result is drawn at half width to fit
    // the 100.
    const int wrap = std::max(1, whole_pixels(box.w / squeeze));
    // The size stays 0 until it is settled below; the key must not be used to get a text before
    // that.
    TextKey key{text.text(), text.font.name, text.style, 0, wrap, align_column(text.alignment), text.line_spacing};
    int size;
    if (text.best_fit) {
        // The limits are in the object's units and the search is in pixels: 10 to 40 at k = 1.5
        // searches 15 to 60. The clamping keeps 1 <= lo <= hi. An empty text has nothing to fit
        // and takes the largest size, which also sets the height of its caret.
        int lo = std::max(1, static_cast<int>(std::lround(text.min_size * k)));
        int hi = std::max(lo, static_cast<int>(std::lround(text.max_size * k)));
        size = key.text.empty() ? hi : texts_.best_fit(key, lo, hi, wrap, whole_pixels(box.h));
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
        list_.commands.push_back(cmd);
        return;
    }
    float w = static_cast<float>(r->width) * squeeze, h = static_cast<float>(r->height);
    int col = align_column(text.alignment), row = align_row(text.alignment);
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
    float lh = static_cast<float>(r->line_height);
    // A text without a texture still counts as one line high, so the caret of an empty field sits
    // where its first line would.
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
        list_.commands.push_back(cmd);
    }
    // Shown for the first 0.6 of each second since caret_since_. collect resets that time on a new
    // focus or changed text, so the caret is visible at once.
    if (caret && std::fmod(seconds_ - caret_since_, 1.0) < 0.6) {
        float cx = x + static_cast<float>(r->last_line_x + r->last_line_width) * squeeze;
        // With no texture there is no last line to follow, so the caret stands at the edge or
        // middle the alignment names.
        if (!r->texture) cx = col == 0 ? box.x : col == 1 ? box.x + box.w / 2 : box.x + box.w;
        float cy = y + std::max(0, r->lines - 1) * lh * text.line_spacing;
        // Copied from the text's command to keep its clip and colour, including the fading of a
        // disabled button.
        Command bar = cmd;
        bar.kind = Command::Kind::fill;
        bar.texture = nullptr;
        bar.dst = {cx + 2, cy + lh * 0.12f, std::max(2.0f, lh * 0.06f), lh * 0.76f};
        list_.commands.push_back(bar);
    }
}


// Points in the object's own space are scaled and moved to its position first; world points are
// taken as they are. Both then get the placement's offset, so a line follows whatever shifts its
// object.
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
    // At least one pixel, so a thin line does not vanish at a small output size.
    width = std::max(1.0f, width);
    Command cmd;
    cmd.kind = Command::Kind::geometry;
    cmd.clip = clip_of(place);
    // All shapes share one vertex buffer, and a command names its range in it. The start has to be
    // read before the vertices are added and the count taken after.
    cmd.first_vertex = static_cast<std::uint32_t>(list_.vertices.size());
    add_polyline(list_.vertices, pts, width, to_sdl(line.start_color), to_sdl(line.end_color));
    cmd.vertex_count = static_cast<std::uint32_t>(list_.vertices.size()) - cmd.first_vertex;
    if (cmd.vertex_count) list_.commands.push_back(cmd);
}

void SceneRenderer::add_slider(const Slider& slider, const Placement& place) {
    const SceneObject& obj = slider.object();
    if (obj.child_count() > 0) return;  // a slider built of its own pictures draws itself
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    Command cmd;
    cmd.kind = Command::Kind::geometry;
    cmd.clip = clip_of(place);
    cmd.first_vertex = static_cast<std::uint32_t>(list_.vertices.size());
    const float t = std::clamp(slider.normalized_value(), 0.0f, 1.0f);
    add_slider_shape(list_.vertices, to_pixels(wr), t, slider.interactable);
    cmd.vertex_count = static_cast<std::uint32_t>(list_.vertices.size()) - cmd.first_vertex;
    list_.commands.push_back(cmd);
}

// Uses the fields flag and output size left by collect, so the work is done ahead of the moment
// the scene starts to move.
void SceneRenderer::idle() {
    // A scene with fields to fill: the on-screen keyboard may lift it and slide in over it.
    if (has_fields_) moving_.prepare(output_w_, output_h_);
}

// Paints what collect prepared and returns the areas painted, which is an empty list when nothing
// changed. A full draw is made when `partial` is false or the output size differs from the last
// draw.
std::vector<SDL_Rect> SceneRenderer::draw(bool partial) {
    // Changes are looked for in the commands before replacement, while layers_ paints list_
    // itself. The same choice has to be made for the list and its hashes, since they are matched
    // by index.
    const DrawList& shown = layered_ ? unreplaced_ : list_;
    const std::vector<std::uint64_t>& shown_hashes = layered_ ? unreplaced_hashes_ : hashes_;
    std::vector<SDL_Rect> bounds = command_bounds(shown, output_w_, output_h_);
    const SDL_Rect whole{0, 0, output_w_, output_h_};
    std::vector<SDL_Rect> areas{whole};
    if (partial && output_w_ == drawn_w_ && output_h_ == drawn_h_)
        areas = changed_area(shown, shown_hashes, bounds, drawn_hashes_, drawn_bounds_, output_w_, output_h_);
    const bool all = areas.size() == 1 && SDL_RectEquals(&areas[0], &whole);
    if (all || !areas.empty()) layers_.draw(list_, hashes_, all ? nullptr : &areas);
    // Remembered even when nothing was painted, as the next partial draw compares against exactly
    // this state.
    drawn_hashes_ = shown_hashes;
    drawn_bounds_ = std::move(bounds);
    drawn_w_ = output_w_;
    drawn_h_ = output_h_;
    return areas;
}

}  // namespace quorin::sdl

namespace quorin::sdl {

void SceneRenderer::add_raw_image(const SceneObject& obj, const RawImage& raw, const Placement& place) {
    if (!raw.has_picture()) return;
    WorldRect wr = place.rect(obj);
    if (wr.empty()) return;
    SDL_Texture* texture = videos_.texture(raw);
    if (!texture) return;
    const RawImage::Picture& pic = raw.picture();
    SDL_FRect dst = to_pixels(wr);
    // The picture is fitted inside the box and centred: 1920 by 1080 in a box of 800 by 800
    // becomes 800 by 450, with 175 left above and below.
    if (raw.preserve_aspect) dst = fit_aspect(dst, static_cast<float>(pic.width) / static_cast<float>(pic.height));
    Command cmd;
    cmd.kind = Command::Kind::texture;
    cmd.texture = texture;
    cmd.dst = dst;
    cmd.clip = clip_of(place);
    cmd.color = to_sdl(raw.color);
    cmd.live = true;
    list_.commands.push_back(cmd);
}

}  // namespace quorin::sdl
