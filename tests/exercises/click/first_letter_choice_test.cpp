// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "exercises/click/first_letter_choice.h"
#include "platform/ui/image.h"
#include "scenes/first_letter_scenes.h"
#include "tests/exercises/click/choice_test_util.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// Plays a letter-choice scene through a harness, once for each edition in kEditions: four rows,
// each with a picture and four option buttons, one of which shows the picture's capital. A test
// calls start() first, which builds a new harness, registers the pictures, loads the scene and
// leaves the controller in ctl. It then finds buttons by what the screen shows, through asked(),
// right() and wrongs(), taps them, and checks score, locks, colours and sounds. The sound and log
// lists are emptied by reading them, so the order of those checks matters.
struct Edition {
    const char* scene;
    void (*build)(Scene&);
};
// GoogleTest finds this by argument-dependent lookup and prints the scene name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }
const Edition kEditions[] = {
    {"Initialization_6_1", scenes::build_Initialization_6_1},
    {"Initialization_6_1_AtoZ", scenes::build_Initialization_6_1_AtoZ},
};

// The position is the letter's index, 0 for apple to 25 for zebra, and each word starts with its
// own letter in lower case; asked() depends on both.
const char* const kWords[26] = {"apple", "ball",  "cat",   "dog",    "egg",   "fish",   "grapes",
                                "house", "ice",   "juice", "kite",   "lion",  "moon",   "nose",
                                "owl",   "pig",   "queen", "rabbit", "sun",   "tiger",  "umbrella",
                                "violin", "whale", "xray", "yoyo",   "zebra"};

// The picture list as the asset tree names it, without files.
std::vector<SpriteRef> pictures(int count) {
    std::vector<SpriteRef> out;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<Sprite>();
        // The index is padded to two digits, so 0 gives "00_apple" and 12 gives "12_moon". A count
        // above 26 would read past kWords.
        s->name = std::string(FirstLetterChoice::kPictures) + "/" + (i < 10 ? "0" : "") + std::to_string(i) + "_" +
                  kWords[i];
        s->width = s->height = 256;
        out.push_back(s);
    }
    return out;
}

struct Choice : ::testing::TestWithParam<Edition> {
    std::unique_ptr<Harness> h;
    FirstLetterChoice* ctl = nullptr;

    // Replaces any earlier harness, so a ctl or object reference kept from a previous call is dead
    // afterwards. A failed ASSERT in here leaves only this function, not the calling test.
    void start(std::uint64_t seed = 3, int picture_count = 26) {
        h = std::make_unique<Harness>(scenes_with(GetParam().scene, GetParam().build), seed);
        // Registered before the load and the first frame, so the pictures are in place whenever
        // the scene deals its letters.
        h->engine().resources().register_sprites(std::string(FirstLetterChoice::kPictures), pictures(picture_count));
        ASSERT_TRUE(h->load(GetParam().scene));
        ctl = &h->get<FirstLetterChoice>("Controller");
        h->frame();
        // Drops what was played during start-up, so a later sounds() reports only what the test
        // caused.
        sounds(*h);
    }
    // Rows and options count from 1 in object names, as in "blank2/#3", while the controller's
    // arrays count from 0; hence the r - 1 in the tests.
    static std::string option(int row, int c) {
        return "blank" + std::to_string(row) + "/#" + std::to_string(c);
    }
    std::string text(const std::string& ref) { return h->get<Text>(ref).text(); }
    // The capital the row's picture begins with, as a child sees it ("Images/A-Z pic/00_apple").
    std::string asked(int row) {
        // Takes the character after the first underscore, so the folder part must not hold one.
        // For "00_apple" that is 'a', 97, and 97 - 32 is 65, 'A'.
        const std::string& name = h->get<Image>("blank" + std::to_string(row) + "/Image").sprite->name;
        return std::string(1, static_cast<char>(name[name.find('_') + 1] - 32));
    }
    // Empty when no option shows the capital, so a caller should check the result before tapping
    // it.
    std::string right(int row) {
        for (int c = 1; c <= 4; ++c)
            if (text(option(row, c)) == asked(row)) return option(row, c);
        return "";
    }
    // The comparison is case-sensitive, so the small form of the asked letter is among the wrong
    // ones. A proper deal gives three per row.
    std::vector<std::string> wrongs(int row) {
        std::vector<std::string> out;
        for (int c = 1; c <= 4; ++c)
            if (text(option(row, c)) != asked(row)) out.push_back(option(row, c));
        return out;
    }
};

TEST_P(Choice, EveryRowHoldsItsCapitalExactlyOnce) {
    // These flags gather over all seeds, since a single deal need not show each variant; the
    // checks after the loop demand that each turned up at least once.
    bool inserted = false, drawn = false, small_form_shown = false;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        start(seed);
        std::set<int> asked_letters;
        for (int r = 1; r <= 4; ++r) {
            const int index = ctl->RandomNumber[r - 1];
            asked_letters.insert(index);
            const std::string capital(1, static_cast<char>('A' + index));
            EXPECT_EQ(asked(r), capital) << "the picture shows the asked letter";
            EXPECT_EQ(h->object("blank" + std::to_string(r) + "/Image").transform().size(), (Vec2{256, 256}));
            std::set<std::string> shown;
            int right_count = 0;
            for (int c = 1; c <= 4; ++c) {
                const std::string t = text(option(r, c));
                ASSERT_EQ(t.size(), 1u);
                // A wrong option may be any capital, but a small letter only from a to p.
                EXPECT_TRUE((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'p')) << t;
                shown.insert(t);
                if (t == capital) ++right_count;
                // With the limit to p above, only an asked letter from A to P can set this: 'C' is
                // 67 and its small form 'c' is 99.
                if (t[0] == capital[0] + 32) small_form_shown = true;
            }
            // "C" and "c" are different strings here, so a row may hold both and still count four.
            EXPECT_EQ(shown.size(), 4u) << "seed " << seed << " row " << r;
            EXPECT_EQ(right_count, 1) << "seed " << seed << " row " << r;
            (ctl->isOK[r - 1] ? drawn : inserted) = true;
        }
        EXPECT_EQ(asked_letters.size(), 4u) << "seed " << seed;
    }
    EXPECT_TRUE(inserted);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(small_form_shown);
}

TEST_P(Choice, FourRightCapitalsWin) {
    start();
    // The win reloads the scene and leaves ctl dangling. The Ref can still be asked whether its
    // object lives, which is how the reload is detected below.
    Ref<FirstLetterChoice> first(*ctl);
    for (int r = 1; r <= 4; ++r) {
        const std::string b = right(r);
        ASSERT_FALSE(b.empty());
        ASSERT_TRUE(h->tap(b));
        EXPECT_FALSE(interactable(*h, b));
        EXPECT_TRUE(h->object(b + "/Image").active_self());
        EXPECT_EQ(h->get<Image>("blank" + std::to_string(r) + "/Image").color(), (Color{0.5f, 0.5f, 0.5f, 1}));
        // The fourth tap already runs the win, which takes the score on from 4 to 5, so the
        // running count holds only for the first three rows.
        if (r < 4) {
            EXPECT_EQ(ctl->score, r);
        }
    }
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(ctl->score, 5);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_FALSE(interactable(*h, option(r, c)));
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(4, "click")));
    h->wait(0.3);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"very good"}));
    EXPECT_FALSE(h->tap(option(1, 1)));
    // About 3.1 seconds after the win the scene has been loaded again, so the controller must be
    // looked up anew.
    h->wait(2.8);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(h->get<FirstLetterChoice>("Controller").score, 0);
}

TEST_P(Choice, WrongOptionsOnlyClick) {
    start();
    for (int r = 1; r <= 4; ++r) {
        for (const std::string& w : wrongs(r)) {
            ASSERT_TRUE(h->tap(w));
            EXPECT_TRUE(interactable(*h, w));
            EXPECT_FALSE(h->object(w + "/Image").active_self());
        }
        EXPECT_EQ(h->get<Image>("blank" + std::to_string(r) + "/Image").color(), (Color{1, 1, 1, 1}));
    }
    EXPECT_EQ(ctl->score, 0);
    // Four rows with three wrong options each make 12 clicks.
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(12, "click")));
}

TEST_P(Choice, TheSmallFormOfTheAskedLetterIsWrong) {
    start();
    const std::string b = option(2, 3);
    // Overwrites the option whatever it showed, even the right one. asked() reads the picture's
    // name, so the expected letter does not change.
    h->get<Text>(b).set_text(std::string(1, static_cast<char>(asked(2)[0] + 32)));
    ASSERT_TRUE(h->tap(b));
    EXPECT_EQ(ctl->score, 0);
}

TEST_P(Choice, ARightCapitalCountsOnce) {
    start();
    const std::string b = right(3);
    // Twice in one frame and once more later: the first tap locks the button.
    EXPECT_EQ(tap_together(*h, {b, b}), 1);
    EXPECT_FALSE(h->tap(b));
    EXPECT_EQ(ctl->score, 1);
}

TEST_P(Choice, AButtonOutsideTheRowsOnlyClicks) {
    start();
    SceneObject& stray = h->object("Menu");
    // The stray button shows the right capital of row 1, so only its place outside the rows can
    // keep it from scoring.
    stray.add<Text>().set_text(asked(1));
    // click() takes its button from the engine's selection, so the test sets that by hand and
    // calls the handler directly.
    h->engine().set_selected(&stray);
    ctl->click();
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"click"}));
}

TEST_P(Choice, MissingPicturesAreLoggedAndTheLettersStillDealt) {
    // With an empty picture list asked() has no name to read, so the expected capital comes from
    // RandomNumber instead.
    start(3, 0);
    EXPECT_FALSE(errors(*h).empty());
    for (int r = 1; r <= 4; ++r) {
        int right_count = 0;
        for (int c = 1; c <= 4; ++c)
            if (text(option(r, c)) == std::string(1, static_cast<char>('A' + ctl->RandomNumber[r - 1]))) ++right_count;
        EXPECT_EQ(right_count, 1);
    }
}

// The scene name becomes the test name suffix; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Editions, Choice, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
