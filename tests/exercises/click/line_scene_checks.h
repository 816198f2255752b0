// SPDX-License-Identifier: Apache-2.0
#pragma once
// Checks shared by the tests of the scenes that join items with lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/harness.h"

namespace line_checks {

// Screens of the shapes children's tablets and phones have.
struct Screen {
    int width, height;
};
inline const Screen kScreens[] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {2560, 1600}, {2340, 1080}};

// The object's rectangle lies on the screen, 40 canvas units clear of its edges and below the
// instruction label, so a finger can reach all of it.
inline void expect_reachable(quorin::Harness& h, const std::string& ref) {
    auto rect = [&](const std::string& r, quorin::Vec2& lo, quorin::Vec2& hi) {
        const quorin::Transform& t = h.object(r).transform();
        const quorin::Vec3 p = t.position(), s = t.lossy_scale();
        lo = {p.x + s.x * t.rect_min().x, p.y + s.y * t.rect_min().y};
        hi = {p.x + s.x * t.rect_max().x, p.y + s.y * t.rect_max().y};
    };
    quorin::Vec2 lo, hi, label_lo, label_hi;
    rect(ref, lo, hi);
    rect("Instruction", label_lo, label_hi);
    const float margin = 40.0f / 108, half_w = h.engine().canvas_width() / 2 / 108, half_h = 540.0f / 108;
    const int w = h.engine().screen().width;
    EXPECT_GE(lo.x, -half_w + margin) << ref << " at width " << w;
    EXPECT_LE(hi.x, half_w - margin) << ref << " at width " << w;
    EXPECT_GE(lo.y, -half_h + margin) << ref << " at width " << w;
    EXPECT_LE(hi.y, label_lo.y) << ref << " at width " << w;
}

}  // namespace line_checks
