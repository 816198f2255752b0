// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <string>
#include <vector>

#include "media/music_play.h"
#include "media/scroll_audio.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "scenes/kit.h"
#include "scenes/media_scenes.h"
#include "scenes/scene_link.h"

namespace quorin::scenes {

namespace {
// Entry i here, entry i of kTitles and the picture "Images/Songs/i" belong to the same song, so a
// change of order must be made in all three.
constexpr const char* kSongs[] = {"Songs/0_ABC Song", "Songs/1_Mary Had a Little Lamb", "Songs/2_Row Row Row Your Boat",
                                  "Songs/3_Old MacDonald", "Songs/4_London Bridge"};
constexpr const char* kTitles[] = {"ABC Song", "Mary Had a Little Lamb", "Row Row Row Your Boat", "Old MacDonald",
                                   "London Bridge"};
// Must equal the length of both arrays above, since the loops index them up to this count.
constexpr int kSongCount = 5;
constexpr int kShown = 3;  // entries the list shows at a time
constexpr float kEntry = 320, kGap = 40;
// Must stay below kGap: the highlight reaches 14 into the gap of 40, which leaves 26 before the
// next card.
constexpr float kRim = 14;  // of the highlight around the current card, within the gap

// The list as a child sees it: the current song's card stands on a highlight, and the list stays
// within its content, so a song near an end leaves no empty gap and no card cut in half.
class SongListLook : public Component {
public:
    QUORIN_COMPONENT(SongListLook)
    Ref<media::MusicPlay> player;
    Ref<ScrollView> view;
    Ref<SceneObject> highlight;
    // Card i must stand for song i, because the player's current index is used directly as the
    // position in this list.
    std::vector<Ref<SceneObject>> cards;
    void on_frame() override {
        // A position of 1.2 is pulled back to 1 and one of -0.1 to 0. This needs only the view, so
        // it works without a player too.
        if (ScrollView* v = view.get())
            v->set_horizontal_normalized_position(std::clamp(v->horizontal_normalized_position(), 0.0f, 1.0f));
        media::MusicPlay* p = player.get();
        SceneObject* h = highlight.get();
        // With an index outside the cards the highlight simply stays where it is.
        if (!p || !h || p->current_index() < 0 || p->current_index() >= static_cast<int>(cards.size())) return;
        // Card and highlight are both children of the content, so the position can be copied
        // without conversion, and the highlight scrolls along with the cards.
        if (SceneObject* card = cards[static_cast<std::size_t>(p->current_index())].get())
            h->transform().set_anchored_position(card->transform().anchored_position());
    }
};
}  // namespace

void media_menu_button(Kit& kit) {
    SceneObject& menu = kit.menu_button();
    auto& back = menu.add<SceneLink>("menu");
    QUORIN_BIND(menu.require<Button>().on_click, back, Open);
}

void media_title(Kit& kit, const char* text) {
    // Clear of the menu button on the narrowest screen too.
    const float width = std::min(1200.0f, kit.scene().engine().canvas_width() - 400);
    SceneObject& title = kit.rect(kit.canvas(), "Title", {0, -90}, {width, 120});
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    kit.text(title, text, 80, palette::capital);
}

SceneObject& media_photo(Kit& kit, SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                         const std::string& sprite) {
    constexpr float kFrame = 12;
    // The frame is made before the photo, so that it lies behind it. A 640 x 360 photo gets a 664
    // x 384 frame. The two are siblings, and only the photo is returned: moving or hiding it
    // leaves the frame in place.
    SceneObject& frame = kit.rect(parent, name + "Frame", at, {size.x + 2 * kFrame, size.y + 2 * kFrame});
    auto& white = frame.add<Image>();
    white.set_color({0.93f, 0.95f, 0.98f, 1});
    white.raycast_target = false;
    SceneObject& photo = kit.image(parent, name, at, size, sprite);
    photo.require<Image>().raycast_target = false;
    return photo;
}

void build_songs(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "Songs");

    SceneObject& player_obj = scene.create("MusicPlay");
    player_obj.add<AudioSource>().output_group = "close";
    auto& player = player_obj.add<media::MusicPlay>();
    for (int i = 0; i < kSongCount; ++i) player.clipNames.push_back(load_clip(kit.resources(), kSongs[i], kTitles[i]));
    // The last valid index into clipNames, here 4.
    player.indexmax = kSongCount - 1;
    // One song further is one entry further: the list shows songs 1 to 3 in its middle, (i - 1) / 2.
    player.indexmaxscroll = static_cast<float>(kSongCount - kShown);
    // The pictures are crossed: playsprite holds Pause, and stopsprite holds Play, the picture the
    // button starts with.
    player.playsprite = kit.resources().sprite("Images/Pause");
    player.stopsprite = kit.resources().sprite("Images/Play");

    // The list shows three entries at a time and scrolls to the current song.
    SceneObject& list =
        kit.rect(kit.canvas(), "SongList", {0, 150}, {kShown * kEntry + (kShown + 1) * kGap, kEntry + 2 * kGap});
    auto& view = list.add<ScrollView>();
    const float width = kSongCount * kEntry + (kSongCount + 1) * kGap;
    // Shifted right by half of the excess width so that the left edges meet: (1840 - 1120) / 2 =
    // 360, and the list opens on the first song.
    SceneObject& content = kit.rect(list, "Content", {(width - list.transform().size().x) / 2, 0}, {width, kEntry});
    view.content = content;
    player.myScrollRect = view;
    Ref<media::MusicPlay> play_ref(player);
    auto& look = list.add<SongListLook>();
    look.player = player;
    look.view = view;
    // Created before the cards so that it is drawn behind them.
    look.highlight = kit.image(content, "Highlight", {0, 0}, {kEntry + 2 * kRim, kEntry + 2 * kRim}, "Images/Panel",
                               Color{1, 0.78f, 0.2f, 1});
    look.highlight->require<Image>().raycast_target = false;
    for (int i = 0; i < kSongCount; ++i) {
        // Centres are measured from the middle of the content: card 0 is at -920 + 40 + 160 =
        // -720, each next one is 360 further, and card 4 ends up at 720.
        const float x = -width / 2 + kGap + kEntry / 2 + static_cast<float>(i) * (kEntry + kGap);
        SceneObject& entry = kit.image(content, "Song" + std::to_string(i), {x, 0}, {kEntry, kEntry},
                                       "Images/Songs/" + std::to_string(i));
        entry.add<Button>().on_click.add([play_ref, i] { play_ref->StartAudio(i); }, "StartAudio");
        entry.add<media::scroll_audio>();
        look.cards.push_back(entry);
    }

    SceneObject& name = kit.rect(kit.canvas(), "MusicName", {0, -110}, {1200, 110});
    player.musicName = kit.text(name, "", 72);

    SceneObject& seek = kit.rect(kit.canvas(), "Slider", {0, -230}, {1200, 120});
    auto& slider = seek.add<Slider>();
    player.slider = slider;
    // The new value is dropped here, because the player has its own reference to the slider.
    slider.on_value_changed.add([play_ref](float) { play_ref->ChangeAudioTime(); }, "MusicPlay.ChangeAudioTime");

    auto control = [&](const char* obj_name, float x, const char* sprite) -> SceneObject& {
        SceneObject& b = kit.image(kit.canvas(), obj_name, {x, -390}, {160, 160}, sprite);
        b.add<Button>();
        return b;
    };
    QUORIN_BIND(control("Previous", -260, "Images/Previous").require<Button>().on_click, player, IndexSubmit);
    SceneObject& toggle = control("PlayPause", 0, "Images/Play");
    player.stopimage = toggle.require<Image>();
    // Before any song of this visit the player holds no clip: the first Play starts the first song.
    toggle.require<Button>().on_click.add([play_ref] {
        if (!play_ref->audioSource->clip) play_ref->StartAudio(0);
        else play_ref->StopAudio();
    }, "MusicPlay.StopAudio");
    QUORIN_BIND(control("Next", 260, "Images/Next").require<Button>().on_click, player, IndexAdd);
}

}  // namespace quorin::scenes
