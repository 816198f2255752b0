#include "scenes/menu_cards.h"

#include <algorithm>

#include "frame/exercise_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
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

    // Pressing says the name; the tap (the button's click) still opens the exercise.
    auto& voice = card.add<AudioSource>();
    voice.clip = load_clip(kit.resources(), frame::name_clip(row), name);
    Ref<AudioSource> voice_ref(voice);
    card.add<EventTrigger>().pointer_down.add(
        [voice_ref] {
            if (voice_ref) voice_ref->play();
        },
        "say " + name);
    return card;
}

}  // namespace quorin::scenes
