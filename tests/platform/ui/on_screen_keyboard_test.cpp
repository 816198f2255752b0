// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/world_rect.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_focus.h"
#include "platform/ui/keyboard_layout.h"
#include "platform/ui/stays_on_screen.h"

namespace quorin {
namespace {

// A blank as the keyboard exercises make them: input field, event trigger, child "Text".
SceneObject& make_blank(SceneObject& canvas, std::string name, Vec2 pos) {
    SceneObject& b = canvas.add_child(std::move(name));
    b.transform().place(pos, {150, 150});
    auto& field = b.add<InputField>();
    b.add<EventTrigger>();
    SceneObject& text = b.add_child("Text");
    // The field shows its content through this child, which the tests reach as "Low/Text".
    field.text_component = text.add<Text>();
    return b;
}

void blanks_scene(Scene& s) {
    SceneObject& canvas = s.create_canvas();
    make_blank(canvas, "High", {0, 300});
    // Low spans -495 to -345 on a canvas whose bottom edge is at -540, so the keys would cover it.
    // High, centred at 300, is well clear of them.
    make_blank(canvas, "Low", {-300, -420});
    make_blank(canvas, "Other", {300, -420});
    SceneObject& home = canvas.add_child("Home");  // the way out, in the top corner
    // Anchored to the top left corner, Home keeps its distance to that corner when the screen
    // width changes.
    home.transform().set_anchors({0, 1}, {0, 1});
    home.transform().place({100, -100}, {120, 120});
    home.add<StaysOnScreen>();
    SceneObject& name_box = canvas.add_child("NameBox");  // a field that is no blank
    name_box.transform().place({0, 0}, {400, 120});
    // It has no EventTrigger and no Text child, unlike the fields from make_blank.
    name_box.add<InputField>();
}

struct KeyboardTest : ::testing::Test {
    // Both scenes come from the same builder, so a change of scene alters nothing but the scene
    // itself.
    Harness h{{{"blanks", blanks_scene}, {"other", blanks_scene}}, 3};
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    void SetUp() override {
        ASSERT_TRUE(h.load("blanks"));
        // Both fields write into the same two lists without naming themselves, so the tests tell
        // the entries apart by order and text. High is not recorded.
        for (const char* name : {"Low", "Other"}) {
            InputField& f = h.get<InputField>(name);
            f.on_value_changed.add([this](std::string t) { changes.push_back(t); });
            f.on_end_edit.add([this](std::string t) { ends.push_back(t); });
        }
    }
    OnScreenKeyboard* keyboard() { return OnScreenKeyboard::find(h.engine()); }
    // find() gives null until the scene has a keyboard, so the pointer is tested first.
    bool shown() { return keyboard() && keyboard()->shown(); }
    const std::string& text(const char* name) { return h.get<InputField>(name).text(); }
};

TEST_F(KeyboardTest, AKeyReachesTheFocusedFieldExactlyAsTypedTextDoes) {
    ASSERT_TRUE(h.type("Other", "B"));  // a hardware key, for comparison
    // The changes made by hardware typing are kept as the pattern, and the list is cleared so that
    // the tapped key can be compared with it.
    auto typed = changes;
    changes.clear();
    EXPECT_FALSE(shown()) << "typing on a hardware keyboard shows nothing";
    h.tap("Low");
    ASSERT_TRUE(shown()) << "a touch on a blank shows the keyboard";
    EXPECT_TRUE(h.tap("Key_B"));
    EXPECT_EQ(text("Low"), "B");
    EXPECT_EQ(h.get<Text>("Low/Text").text(), "B") << "the blank shows it through its Text";
    EXPECT_EQ(changes, typed);
    EXPECT_EQ(h.engine().selected(), &h.object("Low")) << "the field stays the selection";
    auto played = audio(h.engine()).take_played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "B") << "the key says its letter";
    // Touching Low ended the edit in Other, whose text was "B". Low also holds "B" by now, but its
    // edit is still open, hence one entry and not two.
    EXPECT_TRUE(ends.size() == 1 && ends[0] == "B") << "only the hardware-typed field's edit ended (by the touch)";
}

TEST_F(KeyboardTest, TheCaseSwitchShowsWhichIsOnAndTypesThatCase) {
    h.tap("Low");
    EXPECT_TRUE(keyboard()->capitals());
    EXPECT_EQ(h.get<Text>("Key_Case").text(), "ABC");
    h.tap("Key_Case");
    EXPECT_FALSE(keyboard()->capitals());
    EXPECT_EQ(h.get<Text>("Key_Case").text(), "abc");
    // Only the label follows the case; the key object keeps the name Key_Q, so the same reference
    // works in both cases.
    EXPECT_EQ(h.get<Text>("Key_Q").text(), "q");
    h.tap("Key_Q");
    h.tap("Key_Case");
    h.tap("Key_Q");
    // The first Q was typed with small letters on and the second after switching back, which gives
    // "qQ".
    EXPECT_EQ(text("Low"), "qQ");
    EXPECT_TRUE(ends.empty()) << "the switch does not end the edit";
}

TEST_F(KeyboardTest, DeleteTakesTheLastLetterAndNothingOnAnEmptyField) {
    h.tap("Low");
    for (const char* k : {"Key_D", "Key_O", "Key_G", "Key_Delete"}) h.tap(k);
    EXPECT_EQ(text("Low"), "DO");
    // Three deletes meet two letters, so the last one finds the field empty.
    for (int i = 0; i < 3; ++i) h.tap("Key_Delete");
    EXPECT_EQ(text("Low"), "");
    // The list has six entries: three letters and three deletions that changed something. A delete
    // on the empty field that still notified would add a second "".
    EXPECT_EQ(changes, (std::vector<std::string>{"D", "DO", "DOG", "DO", "D", ""}));
}

TEST_F(KeyboardTest, ALockedBlankTakesNoKeysAndShowsNoKeyboard) {
    h.tap("Low");
    h.tap("Key_A");
    // Locked the way the exercises lock a blank: field and trigger disabled.
    h.get<InputField>("Low").set_enabled(false);
    h.get<EventTrigger>("Low").set_enabled(false);
    // The lock is made by disabling components, not by an event on the field, so a frame is
    // stepped before the keyboard is expected to be gone.
    h.frame();
    EXPECT_FALSE(shown()) << "a locked blank's keyboard goes";
    // An explicit request must not get round the lock either: after it, Key_B still leaves the
    // text at "A".
    show_on_screen_keyboard(h.engine());
    h.tap("Key_B");
    EXPECT_EQ(text("Low"), "A");
    h.tap("Low");
    EXPECT_FALSE(shown());
    h.tap("Key_C");
    EXPECT_EQ(text("Low"), "A");
}

TEST_F(KeyboardTest, ShownByRequestsAndTouchesHiddenByEndOfEditHardwareKeysAndSceneChange) {
    EXPECT_FALSE(shown());
    EXPECT_EQ(h.engine().scene()->find("Key_A"), nullptr) << "no keys before it is first asked for";
    // A request needs no focused field; none has been touched in this test so far.
    show_on_screen_keyboard(h.engine());
    EXPECT_TRUE(shown());
    hide_on_screen_keyboard(h.engine());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(h.tap("Key_A")) << "hidden keys take no taps";

    h.tap("Low");
    EXPECT_TRUE(shown());
    h.tap("Other");
    EXPECT_TRUE(shown()) << "moving to another blank keeps it";
    EXPECT_EQ(ends.size(), 1u) << "and ends the first blank's edit";
    h.endedit("Other");
    // endedit finishes the edit, and the keyboard is looked at only after one more frame has run.
    h.frame();
    EXPECT_FALSE(shown()) << "the end of the edit hides it";

    h.tap("Low");
    h.tap("Key_Done");
    EXPECT_FALSE(shown());
    // The three ends are Low when Other was touched, Other through endedit, and Low again through
    // Key_Done.
    EXPECT_EQ(ends.size(), 3u) << "done ends the edit, as Enter does";
    EXPECT_EQ(input_focus(h.engine()).field(), nullptr);

    h.tap("Low");
    h.type("Low", "x");
    EXPECT_FALSE(shown()) << "a hardware key hides it";
    h.tap("Low");
    EXPECT_TRUE(shown()) << "back on the next touch on a blank";
    // NameBox can take the focus from Low, and the keyboard must go then, since it serves blanks
    // only.
    h.tap("NameBox");
    EXPECT_FALSE(shown()) << "a field that is no blank brings no letter keyboard";

    h.tap("Low");
    // The scene changes while the keyboard is open. It belongs to the scene, so both the component
    // and its keys go with it.
    ASSERT_TRUE(h.load("other"));
    EXPECT_EQ(keyboard(), nullptr) << "a new scene starts without it";
    EXPECT_EQ(h.engine().scene()->find("Key_A"), nullptr);
}

TEST_F(KeyboardTest, TheSettingTurnsItOffOrKeepsItOnThroughHardwareKeys) {
    KeyboardMode mode;
    // The return value is checked first, because the mode is worth comparing only if the word was
    // accepted.
    EXPECT_TRUE(parse_keyboard_mode("auto", mode) && mode == KeyboardMode::automatic);
    EXPECT_TRUE(parse_keyboard_mode("on", mode) && mode == KeyboardMode::on);
    EXPECT_TRUE(parse_keyboard_mode("off", mode) && mode == KeyboardMode::off);
    EXPECT_FALSE(parse_keyboard_mode("yes", mode));

    KeyboardSettings& s = h.engine().services().state<KeyboardSettings>();
    s.read = true;
    // Off wins over both ways of opening the keyboard, the touch and the explicit request.
    s.mode = KeyboardMode::off;
    h.tap("Low");
    show_on_screen_keyboard(h.engine());
    EXPECT_FALSE(shown());
    // The mode is changed with the scene still loaded and takes effect at the next touch. With it
    // on, a hardware key no longer hides the keyboard.
    s.mode = KeyboardMode::on;
    h.tap("Low");
    h.type("Low", "x");
    EXPECT_TRUE(shown());
}

TEST_F(KeyboardTest, TheSceneMovesUpWhileTheKeyboardWouldCoverTheFocusedBlankAndBack) {
    // The height stays the same while the width grows from 4:3 to 19.5:9. The key layout depends
    // on the width, with three rows at 1440 and two at 2340, so the panel and the shift have to
    // fit each one.
    for (auto [w, hgt] : {std::pair{1440, 1080}, {1920, 1080}, {2340, 1080}}) {
        h.engine().set_screen(w, hgt);
        // These are taken before the tap moves anything. Each pass ends with the keyboard hidden,
        // so the next width starts from a scene at rest.
        const WorldRect before = world_rect(h.object("Low"));
        const WorldRect high_before = world_rect(h.object("High"));
        const WorldRect home_before = world_rect(h.object("Home"));
        SceneObject* home_parent = h.object("Home").parent();
        const int home_index = h.object("Home").sibling_index();
        h.tap("Low");
        ASSERT_TRUE(shown());
        // The positions are settled only once the slide is over; measured sooner, the panel and
        // the scene would be caught on the way.
        h.wait(KeyboardSlide::kSeconds);
        const WorldRect keys = world_rect(h.object("KeyboardPanel"));
        const WorldRect after = world_rect(h.object("Low"));
        EXPECT_GT(after.min.y, keys.max.y) << w << ": the focused blank shows above the keys";
        // The top edge is at 5 world units: half of the 1080 canvas units, divided by 108 units
        // per world unit.
        EXPECT_LT(after.max.y, 5.0f) << w << ": and stays on the screen";
        // The margin of 40 canvas units is divided by 108, because world_rect answers in world
        // units.
        EXPECT_GE(world_rect(h.object("Key_A")).min.x - keys.min.x, 40 / 108.0f) << w;
        EXPECT_GT(keyboard()->shift(), 0) << w;
        // The marked object sits on the keyboard's strip, above the keys, across from where it was:
        // in reach, and over nothing of the scene.
        const WorldRect home = world_rect(h.object("Home"));
        // Home has to lie between the top of the letter keys and the top of the panel, which is
        // the strip.
        EXPECT_GE(home.min.y, world_rect(h.object("Key_A")).max.y) << w;
        EXPECT_LE(home.max.y, keys.max.y) << w;
        EXPECT_NEAR(home.min.x, home_before.min.x, 1e-4f) << w;
        EXPECT_NEAR(home.max.y - home.min.y, home_before.max.y - home_before.min.y, 1e-4f) << w;
        EXPECT_EQ(h.object("Home").parent(), &h.object("KeyboardPanel")) << w << ": drawn over the panel";
        // The top of High is at 300 + 75 = 375 and the screen ends at 540, so the scene can rise
        // by 165 units at most before High would leave it.
        h.tap("High");
        const WorldRect high = world_rect(h.object("High"));
        EXPECT_LE(high.max.y, 5.0f) << w << ": a high blank stays on the screen";
        EXPECT_GT(high.min.y, keys.max.y) << w;
        EXPECT_GE(high.max.y, high_before.max.y) << w << ": the scene moves up, as far as it can, for the other blanks";
        // The focus returns to Low first, so that hiding has to undo the shift made for the blank
        // that was covered.
        h.tap("Low");
        hide_on_screen_keyboard(h.engine());
        EXPECT_FLOAT_EQ(world_rect(h.object("Low")).min.y, before.min.y) << w << ": back when hidden";
        EXPECT_FLOAT_EQ(world_rect(h.object("High")).min.y, high_before.min.y) << w;
        EXPECT_NEAR(world_rect(h.object("Home")).max.y, home_before.max.y, 1e-5f) << w << ": back where it was";
        EXPECT_EQ(h.object("Home").parent(), home_parent) << w;
        EXPECT_EQ(h.object("Home").sibling_index(), home_index) << w << ": in its place among its siblings";
    }
}

// The keys slide in: a first step in the tap's own frame, the scene following from the next,
// everything in place once the slide's time has passed since the tap and not a moment before.
// It counts as shown from the tap.
TEST_F(KeyboardTest, TheKeysSlideInFromTheTapsOwnFrameAndSettleWhenTheSlideIsOver) {
    h.engine().set_screen(1920, 1080);
    // Half the canvas height below the middle, in world units: -540 / 108 = -5 for a canvas 1080
    // units high.
    const float bottom = -kCanvasHeight / 2 * kWorldPerCanvas;
    const WorldRect low_before = world_rect(h.object("Low"));
    h.tap("Low");
    // The clock is read after the tap, whose own frame already moved the panel, and the end of the
    // slide is measured from here.
    const double tapped = h.engine().clock().time();
    ASSERT_TRUE(shown()) << "open from the tap";
    const float first_top = world_rect(h.object("KeyboardPanel")).max.y;
    EXPECT_GT(first_top, bottom) << "the keys show in the tap's frame";
    EXPECT_EQ(keyboard()->shift(), 0) << "the scene waits a frame";
    const WorldRect home_on_strip = world_rect(h.object("Home"));
    // Home has joined the panel although the panel is still low, so its top must lie under the
    // panel's top and not at its final place.
    EXPECT_LT(home_on_strip.max.y, first_top) << "the strip's objects ride on the panel";

    // A frame before the end (it eases into place: a moment before, it is within a pixel).
    h.frame(1, KeyboardSlide::kSeconds - Harness::kFrame);
    // The frame just stepped lasted the whole slide less one ordinary frame, so these values are
    // from just before the end.
    const float nearly_top = world_rect(h.object("KeyboardPanel")).max.y;
    const float nearly_shift = keyboard()->shift();
    EXPECT_GT(nearly_top, first_top);
    EXPECT_GT(nearly_shift, 0);
    h.frame(1, Harness::kFrame);
    // The two steps add up to the full duration. If rounding left the clock short, the checks
    // below would look at an unfinished slide.
    ASSERT_GE(h.engine().clock().time() - tapped, KeyboardSlide::kSeconds);
    const float top = world_rect(h.object("KeyboardPanel")).max.y;
    const float shift = keyboard()->shift();
    EXPECT_GT(top, nearly_top) << "still coming in a frame before the end";
    EXPECT_GT(shift, nearly_shift);
    EXPECT_GT(world_rect(h.object("Low")).min.y, top) << "the blank above the keys";
    // The shift is in world units and moves the scene as a whole, so Low has risen by the same
    // amount.
    EXPECT_NEAR(world_rect(h.object("Low")).min.y - low_before.min.y, shift, 1e-4f);
    h.wait(1);
    // The comparison is exact on purpose: the slide ends on a fixed value, and a panel still
    // creeping towards it would differ after another second.
    EXPECT_EQ(world_rect(h.object("KeyboardPanel")).max.y, top) << "in place since the end of the slide";
    EXPECT_EQ(keyboard()->shift(), shift);
    EXPECT_GE(world_rect(h.object("Home")).min.y, world_rect(h.object("Key_A")).max.y);
    EXPECT_LE(world_rect(h.object("Home")).max.y, top);
}

TEST_F(KeyboardTest, APressOnTheStripKeepsTheFieldBeingTyped) {
    h.tap("Low");
    ASSERT_TRUE(shown());
    // Home sits on the panel while the keyboard is open. A press on it must not end the edit the
    // way a touch on another blank does, or the next key would have no field.
    press_focus(h.engine(), &h.object("Home"));
    EXPECT_TRUE(shown());
    EXPECT_EQ(input_focus(h.engine()).field(), &h.get<InputField>("Low"));
    h.tap("Key_Q");
    EXPECT_EQ(text("Low"), "Q");
}

// With digits (an entry box) a row of 1..9, 0 stands above the letters, keys as large; a date box
// has its "/" after the 0 in the same row, its keys narrowed (never under the floor) where needed.
TEST(KeyboardLayoutTest, DigitsRowAboveTheLetters) {
    for (bool slash : {false, true})
        for (float width : {1440.0f, 1920.0f, 2340.0f}) {
            SCOPED_TRACE(std::string(slash ? "with / at " : "digits at ") + std::to_string(width));
            const std::size_t above = slash ? 11 : 10;
            // The layout without digits serves as the reference: the letters must keep their key
            // size and their place across.
            KeyboardLayout plain = layout_keyboard(width), l = layout_keyboard(width, true, slash);
            // The 29 keys are 26 letters plus the case switch, delete and done. The digits add
            // ten, and the slash one more, so 39 or 40.
            ASSERT_EQ(l.keys.size(), 29 + above);
            EXPECT_EQ(l.key_size, plain.key_size);
            EXPECT_GT(l.height, plain.height);
            // Both start at the far end of their range, and the loop narrows them to the lower
            // edge of the digits and the upper edge of the letters.
            float lowest_digit = l.height, highest_letter = 0;
            for (std::size_t i = 0; i < l.keys.size(); ++i) {
                const auto& k = l.keys[i];
                // x is measured from the middle of the screen, so the keys must stay between
                // -width / 2 and width / 2, less the edge on both sides.
                EXPECT_GE(k.centre.x - k.width / 2, -width / 2 + KeyboardLayout::kEdge) << k.name;
                EXPECT_LE(k.centre.x + k.width / 2, width / 2 - KeyboardLayout::kEdge) << k.name;
                EXPECT_LE(k.centre.y + l.key_size / 2, l.height) << k.name;
                if (i < above) {
                    // The remainder puts the 0 last: i = 0 gives Key_1, i = 8 gives Key_9 and i =
                    // 9 gives Key_0.
                    EXPECT_EQ(k.name, i < 10 ? "Key_" + std::to_string((i + 1) % 10) : std::string("Key_Slash"));
                    lowest_digit = std::min(lowest_digit, k.centre.y - l.key_size / 2);
                    EXPECT_GE(k.width, KeyboardLayout::kKeyFloor) << k.name;
                    if (i == 0) continue;
                    const auto& prev = l.keys[i - 1];
                    // Equal heights mean the same row, where only the gap matters. Otherwise the
                    // digits went on in a new row, which must lie exactly one key and one gap
                    // lower.
                    if (k.centre.y == prev.centre.y)
                        EXPECT_GE(k.centre.x - prev.centre.x, k.width + KeyboardLayout::kGap - 0.01f) << k.name;
                    else
                        EXPECT_NEAR(prev.centre.y - k.centre.y, l.key_size + KeyboardLayout::kGap, 0.01f) << k.name;
                } else {
                    // The keys above come first in the list, so with a slash index 11 matches
                    // index 0 of the plain layout, Key_A.
                    EXPECT_EQ(k.name, plain.keys[i - above].name);
                    EXPECT_EQ(k.centre.x, plain.keys[i - above].centre.x) << "the letters keep their places across";
                    highest_letter = std::max(highest_letter, k.centre.y + l.key_size / 2);
                }
            }
            EXPECT_GE(lowest_digit - highest_letter, KeyboardLayout::kGap - 0.01f);
            // The "/" costs no row of its own where the narrowed digits stay large enough.
            EXPECT_EQ(l.height, layout_keyboard(width, true).height);
        }
}

TEST(KeyboardLayoutTest, LettersInOrderKeysLargeEnoughAndClearOfTheEdges) {
    // The 1080 width is the narrow case: there the keys may shrink to the floor, while from 1440
    // up they must reach the target size.
    for (float width : {1440.0f, 1920.0f, 2340.0f, 2592.0f, 1080.0f}) {
        KeyboardLayout l = layout_keyboard(width);
        ASSERT_EQ(l.keys.size(), 29u);
        EXPECT_GE(l.key_size, width >= 1440 ? KeyboardLayout::kKeyTarget : KeyboardLayout::kKeyFloor) << width;
        for (std::size_t i = 0; i < l.keys.size(); ++i) {
            const auto& k = l.keys[i];
            EXPECT_GE(k.centre.x - k.width / 2, -width / 2 + KeyboardLayout::kEdge) << width << k.name;
            EXPECT_LE(k.centre.x + k.width / 2, width / 2 - KeyboardLayout::kEdge) << width << k.name;
            EXPECT_GE(k.centre.y - l.key_size / 2, KeyboardLayout::kEdge) << width << k.name;
            EXPECT_LE(k.centre.y + l.key_size / 2, l.height) << width << k.name;
            if (i < 26) {
                // The first 26 keys run from Key_A at i = 0 to Key_Z at i = 25; the three others
                // follow them.
                EXPECT_EQ(k.name, std::string("Key_") + static_cast<char>('A' + i));
            }
            // The case switch is two keys wide: "ABC" at the size of a key's letter fits on it.
            EXPECT_EQ(k.width, k.name == "Key_Case" ? 2 * l.key_size + KeyboardLayout::kGap : l.key_size)
                << width << k.name;
            if (i == 0) continue;
            const auto& prev = l.keys[i - 1];
            // Reading order: left to right along a row, then down to the next row, never overlapping.
            if (k.centre.y == prev.centre.y) {
                // Half of each width plus the gap is needed between centres, since the case switch
                // is wider than its neighbours. With keys of size s and gap g, it needs (3s + g) /
                // 2 + g to a single key.
                EXPECT_GE(k.centre.x - prev.centre.x, (k.width + prev.width) / 2 + KeyboardLayout::kGap - 0.01f)
                    << width << k.name;
            } else {
                // This bounds the step from above, so no row is skipped between one key and the
                // next.
                EXPECT_LE(prev.centre.y - k.centre.y, l.key_size + KeyboardLayout::kGap + 0.01f) << width;
            }
        }
    }
    EXPECT_EQ(layout_keyboard(2340).rows, 2) << "a wide screen needs only two rows";
    EXPECT_EQ(layout_keyboard(1440).rows, 3);
}

}  // namespace
}  // namespace quorin
