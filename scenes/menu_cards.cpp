// SPDX-License-Identifier: Apache-2.0
#include "scenes/menu_cards.h"

#include <algorithm>

#include "frame/exercise_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"

namespace quorin::scenes {

namespace {
constexpr float kMargin = 12;      // between the card's frame and its picture
constexpr float kLabelHeight = 56;  // one line of the name at kLabelSize
constexpr int kLabelSize = 36;      // every card's name at the same size
}  // namespace

Vec2 card_picture_size(Vec2 card) {
    float w = std::min(card.x - 2 * kMargin, (card.y - kLabelHeight - 3 * kMargin) * 16 / 9);
    return {w, w * 9 / 16};
}

SceneObject& exercise_card(Kit& kit, SceneObject& panel, const frame::Exercise& row, Vec2 pos, Vec2 size) {
    const std::string name(row.name);
    // No empty band when the width limits the picture: the card takes the picture's height.
    const Vec2 pic = card_picture_size(size);
    size.y = std::min(size.y, pic.y + kLabelHeight + 3 * kMargin);
    SceneObject& card = kit.image(panel, name, pos, size, "Images/Panel");
    card.require<Image>().preserve_aspect = false;
    kit.button(card);

    const float pic_y = size.y / 2 - kMargin - pic.y / 2;
    SceneObject& picture =
        kit.image(card, "Picture", {0, pic_y}, pic, frame::card_picture(row));
    picture.require<Image>().raycast_target = false;

    const float label_y = -size.y / 2 + kMargin + kLabelHeight / 2;
    SceneObject& label = kit.rect(card, "Label", {0, label_y}, {size.x - 2 * kMargin, kLabelHeight});
    Text& text = kit.text(label, std::string(row.menu_label), kLabelSize, palette::ink);
    text.best_fit = false;

    // Pressing says the name; the tap (the button's click) opens the exercise once it is said.
    auto& voice = card.add<AudioSource>();
    voice.clip = load_clip(kit.resources(), frame::name_clip(row), name);
    Ref<AudioSource> voice_ref(voice);
    card.add<EventTrigger>().pointer_down.add(
        [voice_ref] {
            if (voice_ref && !voice_ref->is_playing()) voice_ref->play();  // said once, not cut short
        },
        "say " + name);
    return card;
}

SceneObject& lesson_card(Kit& kit, const std::string& name, Vec2 pos, Vec2 size, const std::string& caption,
                         const std::vector<const frame::Exercise*>& entries, const std::string& clip) {
    SceneObject& card = kit.image(kit.canvas(), name, pos, size, "Images/Panel");
    card.require<Image>().preserve_aspect = false;
    card.add<Button>();
    // Two thumbnails, the second a little lower and to the side, like cards in a hand: what the
    // lesson holds, seen before it opens.
    const float caption_h = size.y * 0.24f;
    const float room_h = size.y - caption_h - 3 * kMargin;
    const float w = std::min(size.x - 2 * kMargin - 24, (room_h - 40) * 16 / 9);
    const Vec2 pic{w, w * 9 / 16};
    const float top = size.y / 2 - kMargin - pic.y / 2;
    const std::size_t shown = std::min<std::size_t>(2, entries.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const float k = static_cast<float>(i);
        const Vec2 at{(k - 0.5f * static_cast<float>(shown - 1)) * 24, top - k * (room_h - pic.y)};
        SceneObject& p = kit.image(card, "Picture" + std::to_string(i + 1), at, pic, frame::card_picture(*entries[i]));
        p.require<Image>().raycast_target = false;
        p.require<Image>().preserve_aspect = false;
    }
    SceneObject& label = kit.rect(card, "Label", {0, -size.y / 2 + kMargin + caption_h / 2}, {size.x * 0.9f, caption_h});
    kit.text(label, caption, static_cast<int>(caption_h * 0.9f), palette::ink);
    // The tap says the lesson's name; the panel it opens stays on this scene, so it is heard.
    auto& voice = card.add<AudioSource>();
    voice.clip = load_clip(kit.resources(), clip, name);
    Ref<AudioSource> voice_ref(voice);
    card.require<Button>().on_click.add(
        [voice_ref] {
            if (voice_ref) voice_ref->play();
        },
        "say " + name);
    return card;
}

}  // namespace quorin::scenes
