// SPDX-License-Identifier: Apache-2.0
#include "exercises/drag/initialization.h"

#include <cmath>
#include <cstdlib>

#include "frame/exercise_frame.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace quorin::drag {

using namespace quorin;

// Deals three rows of letters into a table shared per edition, shows them on the tiles and fits
// the side panels to the screen. The dealer holds a reference to one of these static tables, so
// the deal made in on_create is what its on_start writes out and what the checker reads later.
arrange::DealTable Initialization::RandomNumber{};
arrange::DealTable Initialization_AtoZ::RandomNumber{};

namespace arrange {

DealTable deal_letters(Random& random, const DealRange& range) {
    DealTable table{};
    for (auto& row : table) {
        for (int c = 0; c < 4; ++c) {
            row[c] = random.range(range.lo, range.hi + 1);
            // A letter already in the row, in either form, is drawn again and the scan restarts.
            for (int k = 0; k < c; ++k) {
                // Codes one span apart are the two forms of one letter: from A to H, 66 is B and
                // 74 becomes b, and they differ by 8.
                if (row[k] == row[c] || std::abs(row[k] - row[c]) == range.span) {
                    row[c] = random.range(range.lo, range.hi + 1);
                    // The loop's increment brings k back to 0, because the new letter may clash
                    // with one already passed.
                    k = -1;
                }
            }
        }
        // Shifted only once the row is complete, since the span test needs unshifted codes. From A
        // to H, 74 + 24 = 98, which is b.
        for (int& code : row)
            if (code >= range.threshold) code += range.shift;
    }
    return table;
}

float screen_proportion(int width, int height) {
    return 1.7777778f / (static_cast<float>(width) / static_cast<float>(height));
}

float panel_offset(float proportion) {
    // A proportion of 1 gives (1920 - 100) / 2 = 910.
    return (1920.0f / std::sqrt(proportion) - 100.0f) * 0.5f;
}

void ArrangeDealer::on_create() {
    Left = find("Left");
    Right = find("Right");
    // Needs both panels, so it follows the two lookups.
    layout();
    table_ = deal_letters(engine().random(), range_);
}

void ArrangeDealer::on_start() { write_tiles(); }

void ArrangeDealer::layout() {
    const ScreenSize screen = engine().screen();
    proportion = screen_proportion(screen.width, screen.height);
    const float w = panel_offset(proportion);
    Left->transform().set_offset_max({-w, 0});
    Right->transform().set_offset_min({w, 0});
}

void ArrangeDealer::write_tiles() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const int code = table_[r][c];
            // Row 1, column 2 is tile 5 + 4 + 2 = 11.
            SceneObject& tile = find("Orange" + std::to_string(5 + 4 * r + c)).child(0);
            tile.require<Text>().set_text(frame::letter(code));
            // Capital and small letter share the spoken letter name.
            if (auto* sound = tile.get<AudioSource>()) {
                std::string name = frame::letter(code >= 97 ? code - 32 : code);
                sound->clip = load_clip(engine().resources(), "Sounds/" + name, name);
            }
        }
}

void ArrangeDealer::GoMenu() { frame::go_menu(engine()); }

void ArrangeDealer::describe(Members& m) {
    m.operation("GoMenu", [this] { GoMenu(); });
}

}  // namespace arrange

}  // namespace quorin::drag
