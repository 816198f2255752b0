// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace quorin {

// A picture made at run time (video frames, a camera preview): RGBA rows, top row first, no
// padding. The revision grows with every new picture, so a front end uploads only what changed.
class RawImage : public Component {
public:
    QUORIN_COMPONENT(RawImage)

    struct Picture {
        int width = 0;
        int height = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> rgba;  // width * height * 4 bytes
    };

    Color color{1, 1, 1, 1};
    bool preserve_aspect = true;

    void set_picture(Picture picture) {
        picture_ = std::move(picture);
        ++revision_;
    }
    void clear() { set_picture({}); }
    const Picture& picture() const { return picture_; }
    bool has_picture() const { return picture_.rgba && picture_.width > 0 && picture_.height > 0; }
    std::uint64_t revision() const { return revision_; }

private:
    Picture picture_;
    std::uint64_t revision_ = 0;
};

}  // namespace quorin
