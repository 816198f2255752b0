// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace quorin {

// A font by family name ("Andika", "Noto Sans CJK TC"); the front end resolves it to a file.
struct Font {
    std::string name;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class TextAlignment {
    upper_left, upper_center, upper_right,
    middle_left, middle_center, middle_right,
    lower_left, lower_center, lower_right,
};
enum class FontStyle { normal, bold, italic, bold_and_italic };

const char* to_string(TextAlignment a);
const char* to_string(FontStyle s);

// A text drawn inside its object's rectangle.
class Text : public Component {
public:
    QUORIN_COMPONENT(Text)

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }

    Font font{"Andika"};
    int font_size = 60;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlignment alignment = TextAlignment::middle_center;
    bool best_fit = false;  // shrink or grow between min_size and max_size to fit the rectangle
    int min_size = 10;
    int max_size = 40;
    FontStyle style = FontStyle::normal;
    float line_spacing = 1;
    // Share of the rectangle's width and height kept clear on each side (0.1 keeps a button's
    // text off the rounded edges of its picture).
    float inset = 0;

private:
    std::string text_;
};

}  // namespace quorin
