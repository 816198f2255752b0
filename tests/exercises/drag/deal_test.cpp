// SPDX-License-Identifier: Apache-2.0
// The deal, the expected order, the side panels and the scene layout of letter arranging.
#include <cmath>
#include <map>
#include <set>

#include "arrange_fixture.h"
#include "exercises/drag/initialization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/ui/collider2d.h"

using namespace quorin::drag;

using namespace arrange_test;
using arrange::DealRange;

namespace {
// Ties a scene to the range its deal draws from. last_capital states the upper bound separately,
// so the checks don't take it from the range they are testing.
struct Edition {
    const char* scene;
    DealRange range;
    char last_capital;
};
const Edition kEditions[] = {{"DropGame", arrange::kLettersAtoH, 'H'}, {"DropGame_AtoZ", arrange::kLettersAtoZ, 'Z'}};

// Folds both forms of a letter into one: c (99) becomes C (67), while a capital lies below 'a' and
// passes unchanged.
char capital(int code) { return static_cast<char>(code >= 'a' ? code - 32 : code); }
}  // namespace

// Runs the deal alone, without a scene, on a fixed seed, so the counts are the same in each run.
// 4000 deals of 12 tiles give 48000 letters, about 6000 for each of 8 letters or 1850 for each of
// 26 if evenly spread, enough for the 0.4 to 0.6 band to hold.
TEST(ArrangeDeal, NoRowHoldsALetterTwiceAndEachFormComesUpAboutHalfTheTime) {
    for (const Edition& ed : kEditions) {
        Random random(17);
        std::map<char, int> capitals, shown;
        // Letters must differ within a row but may recur in another. This flag fails a deal that
        // keeps the whole table free of repeats.
        bool rows_share_a_letter = false;
        for (int i = 0; i < 4000; ++i) {
            arrange::DealTable t = arrange::deal_letters(random, ed.range);
            std::vector<std::set<char>> letters(3);
            for (int r = 0; r < 3; ++r)
                for (int code : t[r]) {
                    bool is_capital = code >= 'A' && code <= ed.last_capital;
                    bool is_small = code >= 'a' && code <= ed.last_capital + 32;
                    ASSERT_TRUE(is_capital || is_small) << ed.scene << " code " << code;
                    // insert reports false for a letter already in the set. Folding first makes a
                    // and A count as the same letter.
                    EXPECT_TRUE(letters[r].insert(capital(code)).second) << ed.scene << " row " << r << " repeats";
                    ++shown[capital(code)];
                    // Adds 1 for a capital and 0 for a small letter, so dividing by shown gives
                    // the share of capitals.
                    capitals[capital(code)] += is_capital;
                }
            for (char c : letters[0]) rows_share_a_letter |= letters[1].count(c) > 0;
        }
        EXPECT_TRUE(rows_share_a_letter) << ed.scene;
        // Every letter of the range has to appear: 'H' - 'A' + 1 is 8, and up to Z it is 26.
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(ed.last_capital - 'A' + 1)) << ed.scene;
        for (auto [c, n] : shown) {
            double share = static_cast<double>(capitals[c]) / n;
            EXPECT_GT(share, 0.4) << ed.scene << " " << c;
            EXPECT_LT(share, 0.6) << ed.scene << " " << c;
        }
    }
}

// Letters are made small before they are sorted. Sorting the raw codes of c A H e would put A and
// H ahead of c and e; the expected order is a c e h.
TEST(ArrangeDeal, ExpectedOrderIsEachRowsSmallLettersSorted) {
    struct Case {
        std::array<int, 4> row;
        std::array<char, 4> expected;
    } cases[] = {
        {{'c', 'A', 'H', 'e'}, {'a', 'c', 'e', 'h'}},
        {{'h', 'g', 'f', 'e'}, {'e', 'f', 'g', 'h'}},
        {{'A', 'b', 'C', 'd'}, {'a', 'b', 'c', 'd'}},
        {{'Z', 'q', 'M', 'a'}, {'a', 'm', 'q', 'z'}},
    };
    for (const auto& c : cases) {
        arrange::DealTable deal{};
        // The same row is used three times, so a row that is skipped or mixed with another shows
        // up.
        deal[0] = deal[1] = deal[2] = c.row;
        arrange::AnswerTable answer = arrange::expected_order(deal);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(answer[r], c.expected);
    }
}

TEST(ArrangeDeal, EachSceneDealsAnewAndItsCheckerReadsItsOwnEditionsTable) {
    for (const Edition& ed : kEditions) {
        ArrangeScene s(ed.scene, 3);
        std::set<std::string> deals;
        for (int load = 0; load < 4; ++load) {
            if (load > 0) {
                ASSERT_TRUE(s.h.load(ed.scene));
            }
            // Fetched again after each load, because the dealer belongs to the scene just loaded.
            const arrange::DealTable& table = s.h.get<arrange::ArrangeDealer>("Dealer").table();
            // Both branches are the same type of table, so the reference binds to the edition's
            // own table and not to a copy. The name is wrapped in std::string to compare
            // characters instead of pointers.
            const arrange::DealTable& own = std::string(ed.scene) == "DropGame" ? Initialization::RandomNumber
                                                                                : Initialization_AtoZ::RandomNumber;
            // Compares addresses, since equal contents would not tell which edition's table is in
            // use.
            EXPECT_EQ(&table, &own);
            std::string deal;
            // Tiles are numbered from 5, row by row: row 0 column 0 is Tile5, row 2 column 3 is
            // Tile16.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) {
                    EXPECT_EQ(s.letter(5 + 4 * r + c), std::string(1, static_cast<char>(table[r][c])));
                    deal += static_cast<char>(table[r][c]);
                }
            EXPECT_EQ(s.checker().Answer, arrange::expected_order(table));
            // The tile speaks its letter's name in either form.
            EXPECT_EQ(s.tile(5).require<AudioSource>().clip->name, std::string(1, capital(table[0][0])));
            deals.insert(deal);
        }
        // Asks only for more than one different deal in four loads, as two random deals may
        // coincide.
        EXPECT_GT(deals.size(), 1u) << ed.scene << ": reloading deals anew";
    }
}

// The offset depends on the shape alone, not the size: 1440 by 1080 and 1024 by 768 are both 4:3
// and share 781.38. The formula is checked first, then the panels in a scene.
TEST(ArrangePanels, InnerEdgesFollowTheScreenShape) {
    struct Case {
        int width, height;
        float offset;
    } cases[] = {{1920, 1080, 910.0f}, {1440, 1080, 781.38f}, {2160, 1080, 968.23f}, {1024, 768, 781.38f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(arrange::panel_offset(arrange::screen_proportion(c.width, c.height)), c.offset, 0.01f);
        ArrangeScene s("DropGame");
        // The size changes after loading, so the panels have to follow a change in a running
        // scene; the frame gives them a step to do it.
        s.h.engine().set_screen(c.width, c.height);
        s.h.frame();
        // The inner edge is the left panel's maximum and the right panel's minimum, hence the
        // opposite signs. The zero y values show that only the width is adjusted.
        EXPECT_NEAR(s.h.object("Left").transform().offset_max().x, -c.offset, 0.01f) << c.width;
        EXPECT_EQ(s.h.object("Left").transform().offset_max().y, 0.0f);
        EXPECT_NEAR(s.h.object("Right").transform().offset_min().x, c.offset, 0.01f) << c.width;
        EXPECT_EQ(s.h.object("Right").transform().offset_min().y, 0.0f);
    }
}

TEST(ArrangeScene, RowsHoldersAndSlotsAreLaidOutAsTheTilesExpect) {
    struct Shape {
        int width, height;
    } shapes[] = {{1920, 1080}, {1440, 1080}, {2160, 1080}};
    for (const Edition& ed : kEditions)
        for (auto shape : shapes) {
            ArrangeScene s(ed.scene);
            s.h.engine().set_screen(shape.width, shape.height);
            s.h.frame();
            auto& checker = s.checker();
            // Dividing by 108 turns canvas units into world units: a canvas 1920 wide has a half
            // width of about 8.89. The checks below multiply by 108 to get back.
            float canvas_half = s.h.engine().canvas_width() / 2 / 108.0f;
            for (int r = 0; r < 3; ++r) {
                float row_y = s.pos(name("Orange", 5 + 4 * r)).y;
                for (int c = 0; c < 4; ++c) {
                    int n = 5 + 4 * r + c;
                    // The checker's slots lie in one flat list, row by row: row 1 column 2 is
                    // entry 6 and must be Blue11.
                    ASSERT_EQ(checker.Blue[4 * r + c].get(), &s.h.object(name("Blue", n)));
                    EXPECT_EQ(s.h.object(name("Blue", n)).tag(), "Question");
                    EXPECT_NE(s.h.object(name("Blue", n)).get<Collider2D>(), nullptr);
                    EXPECT_LT(std::abs(s.pos(name("Orange", n)).y - row_y), 1.0f);
                    EXPECT_LT(std::abs(s.pos(name("Blue", n)).y - row_y), 1.0f);
                    SceneObject& holder = s.h.object(name("Orange", n));
                    // A holder starts with its tile and nothing else. The check must stop the test
                    // on failure, because child(0) is taken next.
                    ASSERT_EQ(holder.child_count(), 1u);
                    SceneObject& tile = holder.child(0);
                    EXPECT_EQ(tile.tag(), "Player");
                    EXPECT_NE(tile.get<Collider2D>(), nullptr);
                    EXPECT_NE(tile.get<EventTrigger>(), nullptr);
                    EXPECT_NE(tile.get<AudioSource>(), nullptr);
                    EXPECT_NE(tile.get<DragGame>(), nullptr);
                    // Touchable and clear of the screen edge.
                    Box2D box = tile.require<Collider2D>().world_box();
                    EXPECT_GE((box.max.x - box.min.x) * 108, 120.0f);
                    // The absolute value covers both sides of the screen. A tile's centre has to
                    // be at least 102.5 canvas units from the nearer edge: the 62.5 taken off plus
                    // the 40 that must remain.
                    EXPECT_GE((canvas_half - std::abs(tile.transform().position().x)) * 108 - 62.5f, 40.0f);
                }
                if (r > 0) {
                    // 1 + 4 * r is the first holder of the row above: for row 1 that is Orange5.
                    // Rows run downwards at least one world unit apart, which also keeps them
                    // clear of the tolerance allowed within a row.
                    EXPECT_GE(s.pos(name("Orange", 1 + 4 * r)).y - row_y, 1.0f);
                }
            }
        }
}
