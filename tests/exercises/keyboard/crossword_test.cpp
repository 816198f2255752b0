// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/scene_list.h"
#include "exercises/keyboard/adjust_6_4.h"
#include "exercises/keyboard/crossword.h"
#include "keyboard_test_util.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "scenes/exercise_table.h"
#include "scenes/keyboard_crossword_board.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::keyboard;
using namespace keyboard_test;
namespace board = quorin::scenes::crossword;

namespace {
// Checks the crossword with a picture set made in memory: the words read back from the cells, the
// layout in different rooms, answering and scoring, and how the pictures react to the pointer. The
// Crossword fixture loads the full scene and drives it through the Harness, taking each blank's
// answer from its object name. The layout and panel tests build small rooms of their own instead,
// because they need exact sizes. kPZprop is the puzzle's width divided by its height, and the
// expected board sizes are worked out from it.
constexpr float kPZprop = 1.1995693f;

// The picture set in memory: position p is named "p<p>"; the panel is 600 by 800.
std::vector<SpriteRef> crossword_set() {
    std::vector<SpriteRef> out;
    // Positions run from 0 to 30, and 30 is in use: it is the lion's hover sprite.
    for (int p = 0; p < 31; ++p) {
        auto s = std::make_shared<Sprite>();
        s->name = "p" + std::to_string(p);
        // The size of position 16 matters to the layout: 600 / 800 = 0.75 is the share of its
        // height that the panel must take as width.
        s->width = p == 16 ? 600 : p == 15 ? 960 : 256;
        s->height = p == 16 || p == 15 ? 800 : 256;
        out.push_back(s);
    }
    return out;
}

struct Crossword : ::testing::Test {
    std::unique_ptr<Harness> h;
    Initialization_6_4* ctl = nullptr;
    void start(int width = 1920, int height = 1080) {
        // Replacing the harness destroys the scene of an earlier start(), so references and
        // pointers a test took from it must not be used after this.
        h = std::make_unique<quorin::test_support::AppHarness>(3);
        // The screen size and the pictures have to be in place before the load, because the scene
        // is laid out and gets its sprites while loading.
        h->engine().set_screen(width, height);
        h->engine().resources().register_sprites(Initialization_6_4::kPictures, crossword_set());
        ASSERT_TRUE(h->load("Initialization_6_4"));
        ctl = &h->get<Initialization_6_4>("Controller");
        played(*h);
        h->engine().log().take();
    }
    void SetUp() override { start(); }

    // The answer blanks as driver paths, with their answers.
    std::vector<std::pair<std::string, std::string>> blanks() {
        std::vector<std::pair<std::string, std::string>> out;
        SceneObject& puzzle = h->object("Puzzle");
        // A blank's name is its answer, and two blanks may share a letter, so a name could not
        // tell them apart. The path therefore uses the child index, as in "Puzzle/#3". Children
        // without an InputField are passed over but still counted in the index.
        for (std::size_t i = 0; i < puzzle.child_count(); ++i)
            if (puzzle.child(i).get<InputField>()) out.emplace_back("Puzzle/#" + std::to_string(i), puzzle.child(i).name());
        return out;
    }
    void answer(const std::string& blank, const std::string& text) {
        // Both calls must be accepted, so this works for an open blank only; a locked one refuses
        // typing and the end of an edit.
        ASSERT_TRUE(h->type(blank, text));
        ASSERT_TRUE(h->endedit(blank));
    }
    const std::string& sprite_of(const std::string& picture) { return h->get<Image>(picture).sprite->name; }
};
}  // namespace

TEST_F(Crossword, TheBoardSpellsTheNineWordsWithTwentyFiveOneLetterBlanks) {
    // Letters by cell, read back from where each cell sits on the board.
    std::map<std::pair<int, int>, std::string> cells;
    int blank_count = 0;
    SceneObject& puzzle = h->object("Puzzle");
    for (SceneObject* c : puzzle.children()) {
        const bool is_blank = c->get<InputField>() != nullptr;
        if (!is_blank && c->name() != "Given") continue;
        const Transform& t = c->transform();
        // Anchors are fractions of the board, so times kWidth they give the cell's left edge; less
        // the margin and divided by the cell size, that is the column. Rows count from the top
        // while anchors count from the bottom, hence 1 - anchor_max().y for the upper edge. floor
        // takes any inset within the cell down to its index.
        const int column = static_cast<int>(std::floor((t.anchor_min().x * board::kWidth - board::kLeft) / board::kCell));
        const int row = static_cast<int>(std::floor(((1 - t.anchor_max().y) * board::kHeight - board::kTop) / board::kCell));
        // An open blank shows nothing yet, so its letter comes from its name; a given cell shows
        // its letter as text.
        const std::string l = is_blank ? c->name() : c->require<Text>().text();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_TRUE(l[0] >= 'a' && l[0] <= 'z');
        // emplace refuses a key that is already there, so a letter shared by two crossing words
        // must be one cell and not two on top of each other.
        EXPECT_TRUE(cells.emplace(std::pair{row, column}, l).second) << "two cells at " << row << "," << column;
        if (is_blank) {
            ++blank_count;
            EXPECT_EQ(c->child(1).name(), "Text");
            EXPECT_TRUE(c->get<EventTrigger>());
        }
    }
    EXPECT_EQ(blank_count, 25);
    // 39 cells less the 25 blanks leave 14 given letters.
    EXPECT_EQ(cells.size(), 39u);
    ASSERT_EQ(board::words().size(), 9u);
    for (const auto& w : board::words()) {
        std::string spelled;
        for (std::size_t i = 0; i < w.word.size(); ++i) {
            const int k = static_cast<int>(i);
            // A word runs along its row when it goes across and down its column otherwise. A cell
            // that does not exist adds "?", so the comparison fails with a readable word instead
            // of the lookup going wrong.
            auto it = cells.find({w.row + (w.across ? 0 : k), w.column + (w.across ? k : 0)});
            spelled += it == cells.end() ? "?" : it->second;
        }
        EXPECT_EQ(spelled, w.word);
        // Its picture: named after the word, its normal sprite, its own spoken word; its number
        // on the board.
        SceneObject& pic = h->object(std::string(w.picture));
        // picture_sprites returns false for an unknown name and otherwise fills in both positions.
        // A loaded scene must show the normal one.
        int hover = 0, normal = 0;
        ASSERT_TRUE(Initialization_6_4::picture_sprites(pic.name(), hover, normal));
        EXPECT_EQ(sprite_of(pic.name()), "p" + std::to_string(normal));
        EXPECT_EQ(pic.require<AudioSource>().clip->name, w.word);
        EXPECT_TRUE(puzzle.find_child("Number" + std::to_string(w.number)));
    }
}

TEST_F(Crossword, BoardFillsTheHeightOnAWideScreenAndTheWidthOnANarrowOne) {
    struct Screen {
        int width, height;
        bool width_bound;
    };
    for (Screen s : {Screen{1920, 1080, false}, Screen{2560, 1080, false}, Screen{1440, 1080, true},
                     Screen{1350, 1080, true}}) {
        start(s.width, s.height);
        const Vec2 room = h->object("Blank").transform().size();
        const float L = h->object("LeftBG").transform().size().x;
        // The width left for the board is the room less the picture panel and 50 of margin. At
        // that width the board is w / kPZprop high: if the room is higher, the width decides,
        // otherwise the height does.
        const float w = room.x - L - 50;
        const Transform& puzzle = h->object("Puzzle").transform();
        // Makes sure that each screen really falls in the branch it was listed for, so that both
        // are tested.
        ASSERT_EQ(room.y > w / kPZprop, s.width_bound) << s.width;
        if (s.width_bound) {
            EXPECT_FLOAT_EQ(puzzle.size().x, w);
            EXPECT_FLOAT_EQ(puzzle.size().y, w / kPZprop);
        } else {
            EXPECT_FLOAT_EQ(puzzle.size().y, room.y - 50);
            EXPECT_FLOAT_EQ(puzzle.size().x, (room.y - 50) * kPZprop);
        }
        // The position is that of the board's middle, measured from the room's right edge: half
        // the width plus 20 leaves a gap of 20 there. When the width decides, the left edge is at
        // room.x - 20 - (room.x - L - 50) = L + 30, just clear of the panel.
        EXPECT_FLOAT_EQ(puzzle.anchored_position().x, -puzzle.size().x / 2 - 20);
        EXPECT_EQ(puzzle.anchored_position().y, 0);
        // It stays clear of the picture panel and inside the room.
        EXPECT_GT(room.x - 20 - puzzle.size().x, L) << s.width;
        EXPECT_LE(puzzle.size().y, room.y);
    }
}

namespace {
// A bare room: "Blank" of W by H, "LeftBG" of width L, "Puzzle" anchored to the right edge.
SceneEntry bare_room(Vec2 room, float L) {
    frame::install_exercises(scenes::exercise_table());  // the controller reads its row
    // Captures by value, because the scene is built at load time, when the parameters of this
    // function are gone.
    return {"room", [=](Scene& s) {
                SceneObject& blank = s.create("Blank");
                blank.transform().set_size_delta(room);
                SceneObject& left = blank.add_child("LeftBG");
                left.transform().set_size_delta({L, room.y});
                SceneObject& puzzle = blank.add_child("Puzzle");
                puzzle.transform().set_anchors({1, 0.5f}, {1, 0.5f});
                s.create("very good").add<AudioSource>();
                s.create("Controller").add<Initialization_6_4>();
            }};
}
}  // namespace

TEST(CrosswordLayout, BothSidesOfTheBoundaryBetweenTheBranches) {
    const float w = 1000;  // room 1250 wide less the panel 200 less 50
    const float limit = w / kPZprop;
    // limit is about 833.63, so the heights are 834 and 833. At 834 the width decides and the
    // board is 1000 by 833.63; at 833 the height decides and it is 783 high and about 939.26 wide.
    // One unit of room thus changes the size by a visible step.
    for (float H : {std::ceil(limit), std::floor(limit)}) {
        Harness h({{"menu", [](Scene&) {}}, bare_room({1250, H}, 200)});
        ASSERT_TRUE(h.load("room"));
        const Vec2 size = h.object("Puzzle").transform().size();
        if (H > limit) {
            EXPECT_FLOAT_EQ(size.x, w);
            EXPECT_FLOAT_EQ(size.y, limit);
        } else {
            EXPECT_FLOAT_EQ(size.y, H - 50);
            EXPECT_FLOAT_EQ(size.x, (H - 50) * kPZprop);
        }
        EXPECT_FLOAT_EQ(h.object("Puzzle").transform().anchored_position().x, -size.x / 2 - 20);
    }
}

TEST(CrosswordPanel, KeepsItsTopAndBottomAndTakesItsPicturesWidthAtTheLeftEdge) {
    Harness h({{"menu", [](Scene&) {}}, {"panel", [](Scene& s) {
                                             SceneObject& parent = s.create("Parent");
                                             parent.transform().set_size_delta({1500, 1000});
                                             SceneObject& panel = parent.add_child("Panel");
                                             Transform& t = panel.transform();
                                             t.set_anchors({0, 0}, {0.5f, 1});
                                             t.set_size_delta({0, 0});
                                             // Insets from the anchored area: 100 at the bottom
                                             // and 50 at the top leave 1000 - 150 = 850 of height.
                                             // The sides leave 750 - 30 - 10 = 710 of width, which
                                             // does not match the sprite's 300 / 400, so the
                                             // component has to change it.
                                             t.set_offset_min({30, 100});
                                             t.set_offset_max({-10, -50});
                                             auto sprite = std::make_shared<Sprite>();
                                             sprite->width = 300;
                                             sprite->height = 400;
                                             panel.add<Image>().sprite = sprite;
                                             panel.add<Adjust_6_4>();
                                         }}});
    ASSERT_TRUE(h.load("panel"));
    auto& adjust = h.get<Adjust_6_4>("Panel");
    const Transform& t = h.object("Panel").transform();
    EXPECT_FLOAT_EQ(adjust.Originheight, 850);
    EXPECT_FLOAT_EQ(adjust.OriginTop, -50);
    EXPECT_FLOAT_EQ(adjust.OriginBot, 100);
    EXPECT_FLOAT_EQ(adjust.proportion, 0.75f);
    EXPECT_EQ(adjust.ForAdjust, &t);
    // With both anchors at the left edge the width no longer follows the parent; it is 850 * 0.75
    // = 637.5 on its own.
    EXPECT_EQ(t.anchor_max(), (Vec2{0, 1}));
    EXPECT_EQ(t.anchor_min(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(t.size().x, 850 * 0.75f);
    EXPECT_FLOAT_EQ(t.size().y, 850);
    EXPECT_FLOAT_EQ(t.offset_min().y, 100);
    EXPECT_FLOAT_EQ(t.offset_max().y, -50);
    EXPECT_FLOAT_EQ(t.offset_min().x, 0);  // against the parent's left edge
}

TEST_F(Crossword, ThePanelInTheSceneTakesThreeQuartersOfItsHeight) {
    const Transform& t = h->object("LeftBG").transform();
    const Vec2 room = h->object("Blank").transform().size();
    EXPECT_LT(t.size().y, room.y) << "it starts below the instruction";
    // 0.75 comes from the 600 by 800 sprite in crossword_set(); another size there would change
    // what is expected here.
    EXPECT_FLOAT_EQ(t.size().x, t.size().y * 0.75f);
    EXPECT_FLOAT_EQ(t.offset_min().x, 0);
}

TEST_F(Crossword, ABlankTakesExactlyItsNameOnceAndIsLocked) {
    auto [blank, name] = blanks().front();
    for (const std::string& wrong : wrong_entries_for(name)) {
        ASSERT_TRUE(h->settext(blank, wrong));
        ASSERT_TRUE(h->endedit(blank));
        EXPECT_EQ(ctl->score, 0) << wrong.substr(0, 8);
        EXPECT_TRUE(editable(*h, blank));
    }
    // Takes out the last wrong entry, so that the answer is typed into an empty blank.
    ASSERT_TRUE(h->settext(blank, ""));
    answer(blank, name);
    EXPECT_EQ(ctl->score, 1);
    EXPECT_TRUE(locked(*h, blank));
    // A locked blank refuses a second end of edit as well as typing, so one answer cannot be
    // scored twice.
    EXPECT_FALSE(h->endedit(blank));
    EXPECT_FALSE(h->type(blank, name));
    EXPECT_EQ(ctl->score, 1);
    EXPECT_TRUE(h->engine().log().take().empty());
}

TEST_F(Crossword, TwentyFiveRightBlanksWinOnceWithCheerAndReload) {
    auto all = blanks();
    ASSERT_EQ(all.size(), 25u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Checked before each answer, so a win that comes with fewer than 25 right blanks fails
        // with the number given so far.
        EXPECT_FALSE(h->object("Win").active_self()) << i;
        answer(all[i].first, all[i].second);
    }
    EXPECT_TRUE(h->object("Win").active_self());
    // 25 points for the blanks and one more added by the win itself, which takes the score past
    // the winning number.
    EXPECT_EQ(ctl->score, 26);
    // 17 silent frames and the cheer on the 18th, which is 0.3 s at 60 frames a second.
    h->frame(17);
    EXPECT_TRUE(played(*h).empty());
    h->frame();
    EXPECT_EQ(played(*h), std::vector<std::string>{"very good"});
    Ref<Initialization_6_4> old(*ctl);
    // 18 frames have passed since the win, and 180 - 18 - 1 = 161 more end on frame 179, with the
    // old controller still there. The next frame reloads.
    h->frame(180 - 18 - 1);
    EXPECT_TRUE(old);
    h->frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(h->get<Initialization_6_4>("Controller").score, 0);
}

TEST_F(Crossword, HoverShowsTheHoverSpriteAndLeavingRestoresSpriteAndScale) {
    struct Case {
        const char* picture;
        int hover, normal;
    };
    // Each picture with its hover and its normal position in the set. The numbers are written out
    // and not asked from picture_sprites, so a slip in that table shows up here.
    for (Case c : {Case{"Monkey", 2, 1}, Case{"Rabbit", 8, 3}, Case{"Girl", 9, 4}, Case{"Dog", 6, 5},
                   Case{"Tiger", 12, 7}, Case{"Snake", 11, 10}, Case{"Flower", 18, 13}, Case{"Elephant", 19, 14},
                   Case{"Lion", 30, 17}}) {
        EXPECT_TRUE(h->pointer(EventTrigger::Kind::enter, c.picture));
        EXPECT_EQ(sprite_of(c.picture), "p" + std::to_string(c.hover));
        h->pointer(EventTrigger::Kind::down, c.picture);
        EXPECT_EQ(h->object(c.picture).transform().local_scale(), (Vec3{1.2f, 1.2f, 1}));
        // No release comes before the pointer leaves, so the exit alone has to undo both the hover
        // sprite and the scale of the press.
        h->pointer(EventTrigger::Kind::exit, c.picture);
        EXPECT_EQ(sprite_of(c.picture), "p" + std::to_string(c.normal));
        EXPECT_EQ(h->object(c.picture).transform().local_scale(), (Vec3{1, 1, 1}));
    }
}

TEST_F(Crossword, PressingPlaysThePicturesOwnSoundEachTimeAndReleaseResetsTheScale) {
    h->pointer(EventTrigger::Kind::down, "Lion");
    EXPECT_EQ(ctl->audioSource.get(), &h->get<AudioSource>("Lion"));
    h->pointer(EventTrigger::Kind::down, "Tiger");  // the lion's word is still playing
    // Pressed twice without a release in between: the list must hold two entries for the tiger, so
    // a press is not swallowed while a sound is still playing.
    h->pointer(EventTrigger::Kind::down, "Tiger");
    EXPECT_EQ(played(*h), (std::vector<std::string>{"Lion", "Tiger", "Tiger"}));
    EXPECT_EQ(ctl->audioSource.get(), &h->get<AudioSource>("Tiger"));
    h->pointer(EventTrigger::Kind::up, "Tiger");
    EXPECT_EQ(h->object("Tiger").transform().local_scale(), (Vec3{1, 1, 1}));
    // The lion was neither released nor left, so it keeps its pressed scale: a release touches its
    // own picture and not the one pressed before.
    EXPECT_EQ(h->object("Lion").transform().local_scale(), (Vec3{1.2f, 1.2f, 1}));
}

TEST_F(Crossword, HoverAndLeaveIgnoreOtherNamesWhilePressLooksAtNone) {
    SceneObject& pic = h->object("Dog");
    // The handlers for hover and leaving go by the object's name, and "Cat" is not one they know.
    // They are called directly here with the renamed picture.
    pic.set_name("Cat");
    const std::string before = sprite_of("Cat");
    ctl->isEnter(pic);
    EXPECT_EQ(sprite_of("Cat"), before);
    ctl->isDown(pic);
    EXPECT_EQ(pic.transform().local_scale(), (Vec3{1.2f, 1.2f, 1}));
    // Leaving does not reset the scale for an unknown name, though it does for a known one; the
    // release below does it for any name.
    ctl->isExit(pic);
    EXPECT_EQ(pic.transform().local_scale(), (Vec3{1.2f, 1.2f, 1}));  // untouched
    ctl->isUp(pic);
    EXPECT_EQ(pic.transform().local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(Crossword, TappingABlankAsksForTheKeyboard) {
    // Takes the last blank of the list; the scene is new, so this tap is the one request counted.
    EXPECT_TRUE(h->tap(blanks().back().first));
    EXPECT_EQ(keyboard_requests(*h), 1);
}
