// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/on_screen_keyboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/core/world_rect.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_focus.h"
#include "platform/ui/keyboard_entry.h"
#include "platform/ui/keyboard_layout.h"
#include "platform/ui/receiver.h"
#include "platform/ui/stays_on_screen.h"

namespace quorin {

namespace {
constexpr Color kInk{1, 1, 1, 1};  // on the blue key picture
constexpr Color kPanel{0.86f, 0.88f, 0.95f, 1};  // opaque: nothing of the scene shows through
constexpr float kClearance = 24 * kWorldPerCanvas;  // between the focused field and the keys
constexpr float kScreenTop = kCanvasHeight / 2 * kWorldPerCanvas;
constexpr float kStrip = 160;  // canvas units: a 120-unit button with room above and below

bool has_kept(const Scene& scene) {
    bool any = false;
    scene.visit([&](SceneObject& o) { any = any || (o.get<StaysOnScreen>() && o.active_in_hierarchy()); });
    return any;
}

Text& key_text(SceneObject& key, std::string label, Color color) {
    auto& t = key.add<Text>();
    t.set_text(std::move(label));
    t.font = Font{"Andika"};
    t.best_fit = true;
    t.min_size = 10;
    t.max_size = 84;
    t.font_size = 84;
    t.style = FontStyle::bold;
    t.color = color;
    t.inset = 0.1f;
    return t;
}
}  // namespace

// An unknown word leaves `mode` untouched, which is how keyboard_mode() falls back to automatic.
bool parse_keyboard_mode(std::string_view word, KeyboardMode& mode) {
    if (word == "auto" || word == "automatic") mode = KeyboardMode::automatic;
    else if (word == "on") mode = KeyboardMode::on;
    else if (word == "off") mode = KeyboardMode::off;
    else return false;
    return true;
}

KeyboardMode keyboard_mode(Engine& engine) {
    KeyboardSettings& s = engine.services().state<KeyboardSettings>();
    if (!s.read) {
        // Set before the value is looked at, so a bad setting is logged once and not on each call.
        s.read = true;
        const std::string value = setting("QUORIN_ONSCREEN_KEYBOARD");
        if (!value.empty() && !parse_keyboard_mode(value, s.mode))
            engine.log().write("QUORIN_ONSCREEN_KEYBOARD=" + value + " is none of auto, on, off: taken as auto");
    }
    return s.mode;
}

OnScreenKeyboard& OnScreenKeyboard::of(Scene& scene) {
    if (OnScreenKeyboard* k = find(scene.engine())) return *k;
    // A canvas of its own, made last, so it is drawn and hit above the whole scene.
    SceneObject& root = scene.create_canvas("OnScreenKeyboard");
    // Hidden before build() adds the keys; show() makes it active.
    root.set_active(false);
    auto& keyboard = root.add<OnScreenKeyboard>();
    keyboard.build();
    scene.engine().services().state<KeyboardSettings>().current = keyboard;
    return keyboard;
}

OnScreenKeyboard* OnScreenKeyboard::find(Engine& engine) {
    KeyboardSettings& s = engine.services().state<KeyboardSettings>();
    OnScreenKeyboard* k = s.current.get();
    // The stored keyboard may belong to a scene that is no longer the current one. It does not
    // count then, and of() makes a new one.
    return k && engine.scene() && &k->scene() == engine.scene() ? k : nullptr;
}

void OnScreenKeyboard::build() {
    Resources& res = engine().resources();
    SceneObject& panel = object().add_child("KeyboardPanel");
    panel.transform().set_anchors({0, 0}, {1, 0});
    panel.transform().set_pivot({0.5f, 0});
    panel.add<Image>().set_color(kPanel);  // takes the taps between the keys
    panel_ = panel;
    auto key = [&](std::string name) -> SceneObject& {
        SceneObject& k = panel.add_child(std::move(name));
        k.transform().set_anchors({0.5f, 0}, {0.5f, 0});
        k.add<Image>().sprite = res.sprite("Images/Button");
        k.add<Button>();
        return k;
    };
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        SceneObject& k = key("Key_" + letter);
        letters_[static_cast<std::size_t>(i)] = key_text(k, letter, kInk);
        k.require<Button>().on_click.bind(*this, &OnScreenKeyboard::press_letter_of_selected, "press_letter");
    }
    for (int d = 0; d <= 9; ++d) {
        SceneObject& k = key("Key_" + std::to_string(d));
        key_text(k, std::to_string(d), kInk);
        k.require<Button>().on_click.bind(*this, &OnScreenKeyboard::press_digit_of_selected, "press_digit");
        k.set_active(false);
        digit_keys_[static_cast<std::size_t>(d)] = k;
    }
    SceneObject& slash = key("Key_Slash");
    QUORIN_BIND(key_text(slash, "/", kInk).object().require<Button>().on_click, *this, press_slash);
    slash.set_active(false);
    slash_key_ = slash;
    SceneObject& c = key("Key_Case");
    case_text_ = key_text(c, "ABC", kInk);
    QUORIN_BIND(c.require<Button>().on_click, *this, switch_case);
    QUORIN_BIND(key_text(key("Key_Delete"), "\u2190", kInk).object().require<Button>().on_click, *this, erase);
    QUORIN_BIND(key_text(key("Key_Done"), "\u2713", kInk).object().require<Button>().on_click, *this, done);
    object().add<AudioSource>();
    relabel();
}

bool OnScreenKeyboard::layout_stale() const {
    return laid_out_for_ != engine().canvas_width() || laid_out_digits_ != digits_ || laid_out_slash_ != slash_;
}

void OnScreenKeyboard::lay_out() {
    laid_out_for_ = engine().canvas_width();
    laid_out_digits_ = digits_;
    laid_out_slash_ = slash_;
    for (auto& k : digit_keys_) k->set_active(digits_);
    slash_key_->set_active(slash_);
    KeyboardLayout layout = layout_keyboard(laid_out_for_, digits_, slash_);
    strip_ = has_kept(scene()) ? kStrip : 0;
    panel_height_ = layout.height + strip_;
    panel_->transform().set_anchored_position({0, 0});
    panel_->transform().set_size_delta({0, panel_height_});
    for (const auto& k : layout.keys) {
        for (SceneObject* child : panel_->children()) {
            if (child->name() != k.name) continue;
            child->transform().set_anchored_position(k.centre);
            child->transform().set_size_delta({k.width, layout.key_size});
        }
    }
}

void OnScreenKeyboard::relabel() {
    for (int i = 0; i < 26; ++i) {
        Text& t = *letters_[static_cast<std::size_t>(i)];
        t.set_text(std::string(1, static_cast<char>((capitals_ ? 'A' : 'a') + i)));
    }
    // The switch shows the case that is on; the letter keys show it too.
    case_text_->set_text(capitals_ ? "ABC" : "abc");
}

void OnScreenKeyboard::set_entry(const InputField* field) {
    const KeyboardEntry* entry = field ? field->object().get<KeyboardEntry>() : nullptr;
    // An entry box (an account name) starts in small letters; a blank keeps the case it had.
    if (entry && !digits_) {
        capitals_ = false;
        relabel();
    }
    digits_ = entry != nullptr;
    slash_ = entry && entry->slash;
}

void OnScreenKeyboard::show() {
    if (keyboard_mode(engine()) == KeyboardMode::off) return;
    InputField* field = focused_field();
    set_entry(field);
    if (!shown_ || layout_stale()) lay_out();
    if (!shown_) slide_.start(engine().clock().time());
    shown_ = true;
    object().set_active(true);
    place_kept(true);
    follow_focus();
}

void OnScreenKeyboard::slide() {
    // The strip's objects ride on the panel: they were placed for it all in.
    const double now = engine().clock().time();
    // Whole pixels while moving: a picture moved by a fraction of one can round to another
    // size, which a moving picture has no copy made at yet, and is drawn scaled (slowly).
    const bool moving = !slide_.done(now);
    const float pixels = static_cast<float>(engine().screen().height) / kCanvasHeight;  // a canvas unit
    auto whole = [&](float units) { return moving && pixels > 0 ? std::round(units * pixels) / pixels : units; };
    const Vec2 at{0, -whole((1 - slide_.keys(now)) * panel_height_)};
    if (panel_->transform().anchored_position() != at) panel_->transform().set_anchored_position(at);
    move_scene(moving ? whole(target_shift_ * slide_.scene(now) / kWorldPerCanvas) * kWorldPerCanvas : target_shift_);
}

void OnScreenKeyboard::hide() {
    if (!shown_) return;
    shown_ = false;
    had_field_ = false;
    followed_ = nullptr;
    object().set_active(false);
    slide_.finish();
    target_shift_ = 0;
    move_scene(0);
    place_kept(false);
}

InputField* OnScreenKeyboard::focused_field() const { return input_focus(engine()).field(); }

void OnScreenKeyboard::press_letter_of_selected() {
    // The tapped key is the selected object while its click runs.
    SceneObject* key = engine().selected();
    // Letter keys have names of five characters: "Key_C" gives 'C' - 'A' = 2. Longer names such as
    // "Key_Case" stop here, and press_letter() rejects an index outside 0 to 25.
    if (!key || key->name().size() != 5) return;
    press_letter(key->name()[4] - 'A');
}

void OnScreenKeyboard::press_digit_of_selected() {
    SceneObject* key = engine().selected();
    if (!key || key->name().size() != 5) return;
    press_digit(key->name()[4] - '0');
}

void OnScreenKeyboard::press_digit(int digit) {
    if (digit < 0 || digit > 9 || !digits_) return;
    InputField* field = focused_field();
    if (!field || !input_focus(engine()).type(std::to_string(digit))) return;
    engine().set_selected(&field->object());
}

void OnScreenKeyboard::press_slash() {
    InputField* field = focused_field();
    if (!slash_ || !field || !input_focus(engine()).type("/")) return;
    engine().set_selected(&field->object());
}

void OnScreenKeyboard::press_letter(int index) {
    if (index < 0 || index >= 26) return;
    InputField* field = focused_field();
    if (!field) return;
    const char letter = static_cast<char>((capitals_ ? 'A' : 'a') + index);
    if (!input_focus(engine()).type(std::string(1, letter))) return;
    // The field stays the selection, as it does while a hardware keyboard types.
    engine().set_selected(&field->object());
    if (!field->mask_character.empty()) return;  // a password is not said aloud
    AudioClipRef& clip = clips_[static_cast<std::size_t>(index)];
    const std::string name(1, static_cast<char>('A' + index));
    if (!clip) clip = load_clip(engine().resources(), "Sounds/" + name, name);
    auto& voice = object().require<AudioSource>();
    voice.clip = clip;
    voice.play();
}

void OnScreenKeyboard::switch_case() {
    capitals_ = !capitals_;
    relabel();
    if (InputField* field = focused_field()) engine().set_selected(&field->object());
}

void OnScreenKeyboard::erase() {
    InputField* field = focused_field();
    if (!field) return;
    input_focus(engine()).backspace();
    engine().set_selected(&field->object());
}

void OnScreenKeyboard::done() {
    // Enter on a hardware keyboard: the edit ends with the field still selected.
    if (InputField* field = focused_field()) engine().set_selected(&field->object());
    // Must follow the selection above: once the edit has ended, focused_field() returns nothing.
    input_focus(engine()).end_edit();
    hide();
}

void OnScreenKeyboard::on_frame() {
    if (!shown_) return;
    InputField* field = focused_field();
    if (had_field_ && (!field || !field->can_edit())) {
        hide();  // the edit ended, or the blank was locked (solved)
        return;
    }
    had_field_ = had_field_ || field;
    if (field != followed_.get()) set_entry(field);
    if (layout_stale()) {
        lay_out();
        place_kept(true);
    }
    // The place of the scene changes only with the focus or the canvas, and while it slides.
    if (field != followed_.get() || laid_out_for_ != followed_width_) follow_focus();
    else slide();
}

namespace {
// The vertical extent of the scene's open blanks and entry boxes, before any shift.
bool open_blanks_extent(const Scene& scene, float shift, float& lowest, float& highest) {
    bool any = false;
    scene.visit([&](SceneObject& o) {
        const InputField* f = o.get<InputField>();
        if (!f || !f->can_edit() || !(receiver<EventTrigger>(&o) || o.get<KeyboardEntry>())) return;
        WorldRect r = world_rect(o);
        lowest = any ? std::min(lowest, r.min.y - shift) : r.min.y - shift;
        highest = any ? std::max(highest, r.max.y - shift) : r.max.y - shift;
        any = true;
    });
    return any;
}
}  // namespace

void OnScreenKeyboard::follow_focus() {
    float shift = 0;
    followed_ = focused_field();
    followed_width_ = laid_out_for_;
    if (InputField* field = followed_.get()) {
        had_field_ = true;
        // Enough to clear the focused field, more to clear every open blank while the highest
        // stays on screen, never so much that the focused field leaves the screen.
        WorldRect r = world_rect(field->object());
        const float bottom = r.min.y - shift_, top = r.max.y - shift_;
        const float keys_top = -kScreenTop + panel_height_ * kWorldPerCanvas + kClearance;
        shift = keys_top - bottom;
        float lowest = bottom, highest = top;
        if (open_blanks_extent(scene(), shift_, lowest, highest))
            shift = std::max(shift, std::min(keys_top - lowest, kScreenTop - kClearance - highest));
        shift = std::clamp(shift, 0.0f, std::max(0.0f, kScreenTop - kClearance - top));
    }
    target_shift_ = shift;
    slide();
}

void OnScreenKeyboard::move_scene(float shift) {
    if (shift == shift_) return;
    if (moved_.empty() && shift_ == 0)
        for (SceneObject* root : scene().roots())
            if (root != &object()) moved_.emplace_back(root);
    const float delta = shift - shift_;
    std::vector<std::pair<Transform*, Vec3>> kept;
    scene().visit([&](SceneObject& o) {
        if (o.get<StaysOnScreen>()) kept.emplace_back(&o.transform(), o.transform().position());
    });
    for (auto& root : moved_) {
        if (!root) continue;
        Transform& t = root->transform();
        t.set_anchored_position(t.anchored_position() + Vec2{0, delta});
    }
    for (auto [t, world] : kept) t->set_position(world);
    shift_ = shift;
    if (shift_ == 0) moved_.clear();
}

void OnScreenKeyboard::place_kept(bool on_strip) {
    if (!on_strip) {
        // Back where they were, in their place among their siblings (drawn in that order).
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            SceneObject* o = it->object.get();
            if (!o) continue;
            o->set_parent(it->parent.get());
            o->set_sibling_index(static_cast<std::size_t>(it->index));
            o->transform().set_position(it->world);
        }
        kept_.clear();
        return;
    }
    if (strip_ == 0) return;
    if (kept_.empty()) {
        std::vector<SceneObject*> marked;
        scene().visit([&](SceneObject& o) {
            if (o.get<StaysOnScreen>() && !receiver<OnScreenKeyboard>(&o)) marked.push_back(&o);
        });
        // On the keyboard's own canvas they are drawn over its panel and hit before it.
        for (SceneObject* o : marked) {
            kept_.push_back({Ref<SceneObject>(*o), o->parent() ? Ref<SceneObject>(*o->parent()) : Ref<SceneObject>(),
                             o->sibling_index(), o->transform().position()});
            o->set_parent(panel_.get());
        }
    }
    // Each keeps its place across the screen and sits in the middle of the strip, wherever the
    // slide has the panel now (they ride on it).
    const float strip_middle =
        -kScreenTop + (panel_height_ - strip_ / 2 + panel_->transform().anchored_position().y) * kWorldPerCanvas;
    for (Kept& k : kept_) {
        SceneObject* o = k.object.get();
        if (!o) continue;
        Vec3 world = o->transform().position();
        const WorldRect r = world_rect(*o);
        world.y += strip_middle - (r.min.y + r.max.y) / 2;
        o->transform().set_position(world);
    }
}

void show_on_screen_keyboard(Engine& engine) {
    if (keyboard_mode(engine) == KeyboardMode::off || !engine.scene()) return;
    OnScreenKeyboard::of(*engine.scene()).show();
}

void hide_on_screen_keyboard(Engine& engine) {
    // Uses find() and not of(), so hiding does not create a keyboard.
    if (OnScreenKeyboard* k = OnScreenKeyboard::find(engine)) k->hide();
}

void press_focus(Engine& engine, SceneObject* target) {
    // The keys type into the focused field; the speaker on the keyboard's strip leaves it too.
    if (target && (receiver<OnScreenKeyboard>(target) || receiver<StaysOnScreen>(target))) return;
    InputFocus& focus = input_focus(engine);
    focus.set(target ? receiver<InputField>(target) : nullptr);
    InputField* field = focus.field();
    if (field && (field->object().get<EventTrigger>() || field->object().get<KeyboardEntry>()))
        show_on_screen_keyboard(engine);
    else hide_on_screen_keyboard(engine);
}

void hardware_key(Engine& engine) {
    // The focus is left alone, so the hardware key that hides the keyboard can still reach the
    // field.
    if (keyboard_mode(engine) != KeyboardMode::on) hide_on_screen_keyboard(engine);
}

}  // namespace quorin
