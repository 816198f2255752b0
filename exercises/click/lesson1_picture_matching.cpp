// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/lesson1_picture_matching.h"

#include "exercises/click/line_join.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;

// Matches capitals to pictures and pictures to small letters through shared values that the
// buttons' components watch in on_frame. A tap on a capital sets LastTouch, on a picture
// LastTouch2, on a small letter LastTouch3, and each tap clears the values that would let a join
// run in the wrong order. GameController2_1 draws the line from its capital and GameController2_2
// the one from its picture, each adding to Score. LetterInitialization2 deals the letters and
// passes Score to win_at.
std::string LetterInitialization2::LastTouch;
std::string LetterInitialization2::LastTouch2;
std::string LetterInitialization2::LastTouch3;
int LetterInitialization2::Score = 0;

namespace {
constexpr Color kRed{1, 0, 0, 1};
const char* const kCapitals[] = {"ButtonU1", "ButtonU2", "ButtonU3", "ButtonU4"};
const char* const kPictures[] = {"MatchA", "MatchB", "MatchC", "MatchD"};
const char* const kSmalls[] = {"ButtonL1", "ButtonL2", "ButtonL3", "ButtonL4"};

void play_own_sound(const Component& c) { c.object().require<AudioSource>().play(); }
}  // namespace

void LetterInitialization2::reset_class_state() {
    LastTouch.clear();
    LastTouch2.clear();
    LastTouch3.clear();
    Score = 0;
}

void LetterInitialization2::on_start() {
    // The values are static and outlast this object, so taps and points from an earlier run are
    // cleared first.
    reset_class_state();
    RandLowercaseLetter = unique_draw(4, 1, 4);
    RandUppercaseLetter = unique_draw(4, 1, 4);
    static const char* const capitals[] = {"A", "B", "C", "D"};
    static const char* const smalls[] = {"a", "b", "c", "d"};
    // Each entry is a button number: RandUppercaseLetter[1] = 4 puts "B" on ButtonU4.
    for (int i = 0; i < 4; ++i) set_text_of("ButtonU" + std::to_string(RandUppercaseLetter[i]), capitals[i]);
    for (int i = 0; i < 4; ++i) set_text_of("ButtonL" + std::to_string(RandLowercaseLetter[i]), smalls[i]);
    Bingo->set_active(false);
}

void LetterInitialization2::on_frame() {
    // Eight is four joins from capital to picture plus four from picture to small letter.
    win_at(Score, 8, 9, [this] {
        for (const auto* names : {kCapitals, kSmalls, kPictures})
            for (int i = 0; i < 4; ++i) find(names[i]).require<Button>().interactable = false;
        start_restart();
    });
}

void LetterInitialization2::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("Score", &Score);
    m.field("LastTouch", &LastTouch);
    m.field("LastTouch2", &LastTouch2);
    m.field("LastTouch3", &LastTouch3);
}

float LessonLineJoin::end_x(const Geometry& g, float check_screen_width) {
    // Only a screen width of 800 gives exactly 1 and takes exact_end; 1200 gives 1.5, so the end
    // is 105 + end_offset.
    return check_screen_width == 1 ? g.exact_end : 70 * check_screen_width + g.end_offset;
}

void LessonLineJoin::on_start() {
    LineBegin = {geometry_.begin_x, 0, 0};
    CheckScreenWidth = static_cast<float>(engine().screen().width) / 800;
    reset_line_end();
}

// Also puts y back to 0, the base to which a join adds its row difference.
void LessonLineJoin::reset_line_end() { LineEnd = {end_x(geometry_, CheckScreenWidth), 0, 0}; }

void LessonLineJoin::draw() {
    Line& line = object().child(0).require<Line>();
    lineRenderer = line;
    line.start_color = kRed;
    line.end_color = kRed;
    click::draw_join(line, LineBegin, LineEnd);
}

void GameController2_1::ButtonClick() {
    LetterInitialization2::LastTouch = object().require<Text>().text();
    LetterInitialization2::LastTouch2.clear();
    LetterInitialization2::LastTouch3.clear();
    play_own_sound(*this);
}

void GameController2_1::on_frame() {
    const std::string& touched = LetterInitialization2::LastTouch;
    // Every capital runs this test, so the touched letter must also be its own text; otherwise all
    // of them would draw.
    if (LetterInitialization2::LastTouch2 != "Match" + touched || touched != object().require<Text>().text()) return;
    const int k = click::trailing_number(object());
    const int i = touched.at(0) - 'A' + 1;  // the pictures stand A to D in rows 1 to 4
    // Start row minus end row, 100 for each row: "B" on ButtonU4 with its picture in row 2 gives
    // (4 - 2) * 100 = 200.
    LineEnd.y += static_cast<float>((k - i) * 100);
    draw();
    frame::judged(engine(), frame::Verdict::right, touched, touched);
    // touched refers to LastTouch itself, so the clearing has to come after judged has been given
    // the letter.
    LetterInitialization2::LastTouch.clear();
    LetterInitialization2::Score += 1;
    object().require<Button>().interactable = false;
    set_enabled(false);
}

void GameController2_1::describe(Members& m) { m.operation("ButtonClick", [this] { ButtonClick(); }); }

void GameController2_2::OnClick() {
    LetterInitialization2::LastTouch2 = object().name();
    LetterInitialization2::LastTouch3.clear();
    play_own_sound(*this);
}

void GameController2_2::on_frame() {
    const std::string& name = object().name();
    if (name.size() != 6) throw EngineError("picture " + object().path() + " is not named Match followed by its letter");
    // Adding 32 makes the small letter: "MatchB" ends in 'B', 66, which gives 98, "b".
    const std::string small(1, static_cast<char>(name.back() + 32));
    if (LetterInitialization2::LastTouch2 != name || LetterInitialization2::LastTouch3 != small) return;
    reset_line_end();
    const int i = name.back() - 'A' + 1;
    int k = 0;
    for (const char* s : kSmalls) {
        SceneObject& b = find(s);
        if (b.require<Text>().text() == small) {
            k = click::trailing_number(b);
            break;
        }
    }
    // The button numbers start at 1, so 0 is left to mean that the search found nothing.
    if (k == 0) throw EngineError("no small-letter button shows " + small);
    // The picture is the start here, so the terms swap: picture B in row 2 joined to ButtonL4
    // gives (2 - 4) * 100 = -200.
    LineEnd.y += static_cast<float>((i - k) * 100);
    draw();
    frame::judged(engine(), frame::Verdict::right, name.substr(5), small);
    LetterInitialization2::LastTouch3.clear();
    LetterInitialization2::Score += 1;
    // Neither the picture nor the small letter is locked by this join; the component turns itself
    // off instead.
    set_enabled(false);
}

void GameController2_2::describe(Members& m) { m.operation("OnClick", [this] { OnClick(); }); }

void GameController2_3::onClick() {
    LetterInitialization2::LastTouch3 = object().require<Text>().text();
    // With the capital dropped, a picture tapped next joins nothing until a capital is chosen
    // again.
    LetterInitialization2::LastTouch.clear();
    play_own_sound(*this);
}

void GameController2_3::describe(Members& m) { m.operation("onClick", [this] { onClick(); }); }

}  // namespace quorin::click
