// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/screen.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_services.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/support/grown_ups.h"
#include "tests/support/progress_history.h"
#include "tests/support/app_modules.h"
#include "tests/support/temp_dir.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::sdl;
namespace fs = std::filesystem;

namespace {
// Opens the SDL window over an engine run by the test harness, moves it on frame by frame and
// judges it by what can be observed: pixels of saved screenshots, counters of drawing work, voices
// in the mixer and lines in the log. A fixture test calls open(), which builds the harness and
// then the window on its engine, loads a scene, runs frames and takes screenshots, which Shot
// reads back as Pixels. Scenes a test adds itself have to be in the list before open(), because
// the harness receives the list there. The tests outside the fixture change environment variables
// that SDL reads and put them back afterwards.
struct Pixel {
    int r, g, b;
};

// A picture file held as an SDL surface that the Shot owns. When the file cannot be loaded, s
// stays null; at() needs a loaded picture and a point inside it.
struct Shot {
    SDL_Surface* s = nullptr;
    explicit Shot(const fs::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            // RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, so
            // at() can take p[0] to p[2] whatever format the file had. The conversion makes a new
            // surface, which is why the loaded one is freed next.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() { SDL_FreeSurface(s); }
    Pixel at(int x, int y) const {
        // Rows are stepped by pitch, in bytes, as a row may be padded. With a pitch of 5120 the
        // pixel (10, 2) starts at byte 2 * 5120 + 10 * 4 = 10280.
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

struct Window : ::testing::Test {
    std::vector<SceneEntry> scenes = app::build_list();
    std::unique_ptr<Harness> h;
    std::unique_ptr<WindowApp> w;
    test_support::TempDir temp{"quorin-window-test"};
    // Has to stay below temp: members are initialised in the order they are declared, and this one
    // asks temp for its path.
    const fs::path& dir = temp.path();

    // The harness is replaced before the window, so a test that opens a second time has to reset w
    // first, or the old window would outlive the engine it was built on.
    void open(fs::path assets = Harness::default_asset_root(), int width = 1280, int height = 720,
              const ModuleList& modules = headless_modules()) {
        h = std::make_unique<Harness>(modules, scenes, 4, assets);
        w = std::make_unique<WindowApp>(h->engine(), WindowOptions{width, height, false, "test"});
    }
    void TearDown() override {
        // The window was built on the harness's engine, so it goes first, while that engine still
        // exists.
        w.reset();
    }
    // Time here is counted, not measured: 60 frames tell the window that one second has passed,
    // however long they really take.
    void frames(int n) {
        for (int i = 0; i < n; ++i) w->frame(1.0 / 60);
    }
    // Asks for the picture, draws the frame it is taken from, then keeps running frames until the
    // callback reports. The wait is up to 2000 rounds with a sleep of 2 ms, so about 4 s or more
    // before it fails. A successful call moves the scene on by at least two frames, which matters
    // to tests that count time.
    fs::path screenshot(const std::string& name) {
        fs::path file = dir / name;
        bool done = false, ok = false;
        h->engine().services().get<Screen>().capture_screenshot(file, [&](bool good, const fs::path&) {
            done = true;
            ok = good;
        });
        frames(1);
        EXPECT_FALSE(done) << "the picture is written off the frame that drew it";
        // The frame goes on; a later one hears that the picture is written.
        for (int i = 0; i < 2000 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frames(1);
        }
        EXPECT_TRUE(done && ok) << "the screenshot is written after the frame is drawn";
        return file;
    }
    // Window pixel of a point in canvas units from an object's centre.
    std::pair<int, int> pixel_of(const std::string& name, Vec2 d = {}) {
        // Positions are in world units, 108 canvas units to one, so an offset of {0, 100} adds
        // about 0.93 in y. The offset is added as it stands, without the object's own scale or
        // rotation, and the result is cut down to a whole pixel.
        Vec3 p = h->object(name).transform().position();
        Vec2 px = w->view().world_to_window({p.x + d.x / 108, p.y + d.y / 108, 0});
        return {static_cast<int>(px.x), static_cast<int>(px.y)};
    }
    int log_lines_with(const std::string& part) {
        int n = 0;
        // Each line counts once, however often it holds the text. The log belongs to the current
        // harness, so the count starts afresh when a new one is opened.
        for (const auto& l : h->engine().log().lines()) n += l.find(part) != std::string::npos;
        return n;
    }
};
}  // namespace

TEST_F(Window, DrawsTheExerciseAndWritesItsScreenshot) {
    open();
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    frames(2);
    fs::path file = screenshot("pair.png");
    Shot shot(file);
    ASSERT_NE(shot.s, nullptr) << IMG_GetError();
    EXPECT_EQ(shot.s->w, 1280);
    EXPECT_EQ(shot.s->h, 720);
    int red = 0;  // pixels of the red capital in the middle of the button
    auto [cx, cy] = pixel_of("Upper1");
    for (int y = cy - 30; y <= cy + 30; ++y)
        for (int x = cx - 30; x <= cx + 30; ++x) {
            Pixel p = shot.at(x, y);
            // Red has to lead blue by more than 60: (200, 60, 60) counts, white and grey do not.
            // The square holds 61 * 61 = 3721 pixels, of which more than 100 must pass.
            red += p.r > p.b + 60;
        }
    EXPECT_GT(red, 100) << "the red capital of the first button is drawn";
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST_F(Window, InactiveObjectsAreNotDrawnAndTheBannerShowsWhenActive) {
    open();
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    frames(1);
    // The point is worked out once and read in both pictures, so a difference comes from the
    // banner and not from looking elsewhere.
    auto [cx, cy] = pixel_of("Win", {0, 100});
    Pixel before = Shot(screenshot("before.png")).at(cx, cy);
    h->object("Win").set_active(true);
    h->object("Win").transform().set_local_scale({1, 1, 1});
    Pixel after = Shot(screenshot("after.png")).at(cx, cy);
    EXPECT_TRUE(before.r != after.r || before.g != after.g || before.b != after.b);
}

TEST_F(Window, TextsAreRasterisedOnceAndAgainOnlyWhenTheyChange) {
    open();
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    frames(3);
    auto made = w->scene_renderer().texts().rasterised();
    // Shows that texts were really made; otherwise the equal counts below would prove nothing.
    EXPECT_GT(made, 10u);
    // Thirty draws with no frame run between them: the texts have not changed, so the count has to
    // stand still.
    for (int i = 0; i < 30; ++i) w->draw(true);
    EXPECT_EQ(w->scene_renderer().texts().rasterised(), made);
    h->get<Text>("Upper1").set_text("Q");
    frames(1);
    // Exactly one more: the changed text is made anew and the others are kept.
    EXPECT_EQ(w->scene_renderer().texts().rasterised(), made + 1);
}

TEST_F(Window, AnIdleSceneIsNotDrawnAgain) {
    open();
    ASSERT_TRUE(h->load("menu"));
    // Lets the scene settle, so that the counter is read after its first drawing is over.
    frames(3);
    auto drawn = w->frames_drawn();
    frames(20);
    EXPECT_EQ(w->frames_drawn(), drawn);
    h->object("Title").set_active(false);
    frames(1);
    // One visible change costs one drawing, which also shows that the idle frames had not simply
    // stopped the window from drawing.
    EXPECT_EQ(w->frames_drawn(), drawn + 1);
}

TEST_F(Window, TheSoundDeviceOpensOnceTheFirstFrameIsShownAndSoundsPlayedBeforeGoOn) {
    open();
    ASSERT_TRUE(h->load("menu"));  // an exercise would say its instruction as well
    EXPECT_FALSE(w->mixer().has_device()) << "start-up does not wait for the sound system";
    auto& source = h->object("Title").add<AudioSource>();
    source.clip = load_clip(h->engine().resources(), "Sounds/A");
    // Played while there is still no device; the voice counted after the first frame is this one.
    source.play();
    frames(1);
    EXPECT_TRUE(w->mixer().has_device());
    EXPECT_EQ(w->mixer().voice_count(), 1u);
}

TEST_F(Window, ResizingKeepsTheWholeSceneInViewAndTheNextSceneFillsTheWindow) {
    open();
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    // A copy, taken before any resizing, because the engine's screen size changes with the window
    // in the loop below.
    const ScreenSize built = h->engine().screen();
    const float aspect = static_cast<float>(built.width) / static_cast<float>(built.height);
    for (auto [ww, wh] : {std::pair{400, 400}, {1920, 1080}, {3000, 900}, {16, 9}, {1, 1}}) {
        w->set_size(ww, wh, false);
        frames(1);
        // The scene was laid out for its first shape: it stays whole, between bars.
        const PixelRect room = fit_canvas(ww, wh);
        const PixelRect& v = w->view().viewport();
        // Two steps: fit_canvas gives the room the window allows, then the shape the scene was
        // built for is fitted into that room and centred. The tiny sizes check that this still
        // holds when rounding weighs most.
        EXPECT_EQ(v, centred(room, fit_shape({room.w, room.h}, aspect))) << ww << "x" << wh;
        // The engine is told the size of the viewport, without the bars around it.
        EXPECT_EQ(h->engine().screen().width, v.w);
        EXPECT_EQ(h->engine().screen().height, v.h);
    }
    // The new size is set before the load, so the scene is laid out for 4:3 and fills the room
    // without being fitted to the earlier shape.
    w->set_size(1440, 1080, false);
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    frames(1);
    EXPECT_EQ(w->view().viewport(), fit_canvas(1440, 1080));
    EXPECT_FLOAT_EQ(h->engine().canvas_width(), 1440);
}

TEST_F(Window, MissingAndBrokenPicturesShowAPlaceholderAndAreLoggedOnce) {
    fs::path broken = dir / "broken.png";
    {
        // The inner block closes the stream, so the bytes are in the file before anything tries to
        // load it. It begins as a PNG does and then breaks off into plain text.
        std::ofstream out(broken, std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, 0, 64, 0, 0, 0, 64, 8, 6, 0, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out << "not the rest of a picture";
    }
    // The path is captured by value because this builder runs later, when the scene is loaded.
    scenes.push_back({"pictures", [broken](Scene& s) {
                          SceneObject& canvas = s.create_canvas();
                          SceneObject& missing = canvas.add_child("Missing");
                          missing.transform().place({-400, 0}, {300, 300});
                          missing.add<Image>().sprite = s.engine().resources().sprite("Images/NoSuchPicture");
                          SceneObject& bad = canvas.add_child("Broken");
                          bad.transform().place({400, 0}, {300, 300});
                          auto sprite = std::make_shared<Sprite>();
                          sprite->name = "Images/Broken";
                          sprite->file = broken;
                          sprite->width = sprite->height = 64;
                          bad.add<Image>().sprite = sprite;
                      }});
    open();
    ASSERT_TRUE(h->load("pictures"));
    frames(5);
    Shot shot(screenshot("placeholders.png"));
    for (const char* name : {"Missing", "Broken"}) {
        // 60 units from the centre is still well inside a picture 300 units wide, whose edge lies
        // at 150.
        auto [x, y] = pixel_of(name, {60, 0});
        Pixel p = shot.at(x, y);
        EXPECT_NEAR(p.r, 226, 6) << name;
        EXPECT_NEAR(p.b, 232, 6) << name;
    }
    // Several frames and a screenshot have passed by now, so a failure reported anew at each
    // drawing would show up as more than one line.
    EXPECT_EQ(log_lines_with("NoSuchPicture"), 1);
    EXPECT_EQ(log_lines_with("broken.png"), 1);
}

TEST_F(Window, RunsWithoutAnyAssetsAtAll) {
    fs::path empty = dir / "no-assets";
    fs::create_directories(empty);
    open(empty);
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    frames(10);
    Shot shot(screenshot("bare.png"));
    ASSERT_NE(shot.s, nullptr);
    EXPECT_EQ(log_lines_with("fonts.json"), 1) << "the missing font list is named once";
    EXPECT_GE(log_lines_with("missing resource"), 1) << "the missing pictures are named";
}

TEST(WindowStart, NoDisplayIsAClearError) {
    const char* old_driver = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, since changing the environment may invalidate the pointer that getenv
    // returned.
    std::string keep = old_driver ? old_driver : "";
    const char* old_display = std::getenv("DISPLAY");
    std::string keep_display = old_display ? old_display : "";
    // The x11 driver is forced and then left without a display to connect to, so SDL cannot start
    // its video and the constructor has to throw.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    quorin::test_support::AppHarness h(1);
    EXPECT_THROW(WindowApp(h.engine(), WindowOptions{}), WindowError);
    setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    // The old pointer serves just to tell whether the variable was set; the value comes from the
    // copy.
    if (old_display) setenv("DISPLAY", keep_display.c_str(), 1);
}

TEST_F(Window, TheFocusedFieldShowsABlinkingCaret) {
    scenes.push_back({"field", [](Scene& s) {
                          SceneObject& canvas = s.create_canvas();
                          SceneObject& box = canvas.add_child("Field");
                          box.transform().place({0, 0}, {400, 150});
                          auto& field = box.add<InputField>();
                          SceneObject& text = box.add_child("Text");
                          text.transform().set_anchors({0, 0}, {1, 1});
                          text.transform().set_size_delta({0, 0});
                          field.text_component = text.add<Text>();
                          field.set_text("ab");
                      }});
    open();
    ASSERT_TRUE(h->load("field"));
    SceneRenderer& r = w->scene_renderer();
    const CanvasView& v = w->view();
    // The renderer is called directly with a time in seconds chosen by the test, so the blink can
    // be checked at exact moments without running frames.
    r.collect(v, 1280, 720, 0.1);
    // The number of drawing commands without a caret. The caret adds one command, so idle + 1
    // means shown and idle means hidden.
    const auto idle = r.command_count();
    ASSERT_TRUE(h->get<InputField>("Field").select());
    r.collect(v, 1280, 720, 0.1);
    EXPECT_EQ(r.command_count(), idle + 1) << "the caret shows";
    // 0.7 s after the focus was first drawn at 0.1, past the 0.6 s for which the caret shows.
    r.collect(v, 1280, 720, 0.8);
    EXPECT_EQ(r.command_count(), idle) << "and blinks";
    // Its blink counts from the focus: taken again at a moment the old blink hid it, it shows.
    ASSERT_TRUE(h->get<InputField>("Field").end_edit());
    // This collect lets the renderer see the field without focus, so that the next select() counts
    // as a new focus.
    r.collect(v, 1280, 720, 1.0);
    ASSERT_EQ(r.command_count(), idle);
    ASSERT_TRUE(h->get<InputField>("Field").select());
    r.collect(v, 1280, 720, 1.7);
    EXPECT_EQ(r.command_count(), idle + 1) << "shown as the focus comes";
    // Counted from the collect at 1.7, the first to see the new focus, since select() itself is
    // given no time.
    r.collect(v, 1280, 720, 2.25);
    EXPECT_EQ(r.command_count(), idle + 1) << "0.55 s on";
    r.collect(v, 1280, 720, 2.35);
    EXPECT_EQ(r.command_count(), idle) << "0.65 s on: hidden";
    // A key typed shows it again, for the same 0.6 s.
    ASSERT_TRUE(h->get<InputField>("Field").type("c"));
    r.collect(v, 1280, 720, 2.4);
    EXPECT_EQ(r.command_count(), idle + 1) << "shown as a key is typed";
    r.collect(v, 1280, 720, 2.95);
    EXPECT_EQ(r.command_count(), idle + 1) << "0.55 s after the key";
    r.collect(v, 1280, 720, 3.05);
    EXPECT_EQ(r.command_count(), idle) << "0.65 s after: hidden";
}

TEST(WindowAudio, NoAudioDeviceIsOneLogLineAndSilence) {
    const char* env = std::getenv("SDL_AUDIODRIVER");
    std::string keep = env ? env : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // An earlier test may have left SDL's audio running with a working driver; after shutting it
    // down, the next start reads the variable again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        Harness h({{"s", [](Scene& s) { s.create("Tone").add<AudioSource>(); }}}, 1);
        ASSERT_TRUE(h.load("s"));
        // The mixer is built straight on the harness's engine, with no window. The block around
        // them ends both before the driver setting is put back.
        SdlMixer mixer(h.engine());
        EXPECT_FALSE(mixer.has_device());
        auto& tone = h.get<AudioSource>("Tone");
        tone.clip = load_clip(h.engine().resources(), "Sounds/A");
        tone.play();  // silently
        h.frame();
        int lines = 0;
        for (const auto& l : h.engine().log().lines()) lines += l.find("no audio device") != std::string::npos;
        // Starting the mixer, playing a clip and running a frame together leave one line, so the
        // playing does not repeat the complaint.
        EXPECT_EQ(lines, 1);
    }
    // An unset variable and an empty one look the same in keep, and both end up unset.
    if (keep.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
}

TEST_F(Window, ButtonTextsKeepClearOfTheButtonsEdges) {
    open();
    ASSERT_TRUE(h->load("menu"));
    ASSERT_TRUE(test_support::open_grown_ups(*h));
    frames(2);
    Shot shot(screenshot("menu_grown_ups.png"));
    ASSERT_NE(shot.s, nullptr);
    CanvasView::FRect r = w->view().to_window(world_rect(h->object("Logout")));
    // Columns run from x0 up to but not including x1, so neighbouring bands do not count a column
    // twice. A pixel is ink when all three channels are low: (50, 50, 80) counts, (200, 50, 50)
    // does not.
    auto ink_in = [&](float x0, float x1) {  // dark text pixels in a band of columns of the button
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                Pixel p = shot.at(x, y);
                n += p.r < 110 && p.g < 110 && p.b < 140;
            }
        return n;
    };
    // On a button 200 pixels wide this gives 16 at either side and 168 in the middle. The middle
    // is tested for ink first, because empty edges mean nothing if no label was drawn.
    const float edge = r.w * 0.08f;
    EXPECT_GT(ink_in(r.x + edge, r.x + r.w - edge), 50) << "the label is drawn";
    EXPECT_EQ(ink_in(r.x, r.x + edge), 0) << "nothing of the label at the left edge";
    EXPECT_EQ(ink_in(r.x + r.w - edge, r.x + r.w), 0) << "nothing of the label at the right edge";
}

// The gate while held and when asking, the grown-ups' panel and the progress screen over a
// fortnight of answers, on a wide and on a 4:3 screen, kept in <build>/artifacts/grown_ups/ for
// people to look at.
TEST_F(Window, GrownUpsGateAndProgressScreenShots) {
    const fs::path artifacts = fs::path(QUORIN_ARTIFACTS) / "grown_ups";
    fs::create_directories(artifacts);
    test_support::write_progress_history(dir / "progress.sqlite");
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& shape : {Shape{"16x9", 1280, 720}, Shape{"4x3", 1024, 768}}) {
        SCOPED_TRACE(shape.name);
        // The window is dropped before its harness, and both before open(), which would otherwise
        // replace the engine under the old window.
        w.reset();
        h.reset();
        open(Harness::default_asset_root(), shape.width, shape.height, test_support::app_modules(dir));
        // Moves the device clock to the moment the written history counts as now. That moment is
        // in milliseconds, so it is multiplied by the ticks in one millisecond and added to the
        // ticks of the Unix epoch.
        h->engine().services().get<DeviceClock>().set_now(unix_epoch_ticks +
                                                          test_support::kHistoryNowMs * (ticks_per_second / 1000));
        ASSERT_TRUE(h->load("menu"));
        // The shape's name goes in front, as in "16x9_progress.png", so the two rounds do not
        // overwrite each other; pictures of an earlier run are replaced.
        auto keep = [&](const std::string& name) {
            const std::string file = std::string(shape.name) + "_" + name;
            fs::copy_file(screenshot(file), artifacts / file, fs::copy_options::overwrite_existing);
        };
        ASSERT_TRUE(h->pointer(EventTrigger::Kind::down, "GrownUps"));
        // 72 frames are 1.2 s of holding, when the first picture is taken. With its two frames or
        // more and the 60 that follow, the button has been held for over 2.2 s at release, and the
        // question must be up.
        frames(72);
        keep("gate_holding.png");
        frames(60);
        h->pointer(EventTrigger::Kind::up, "GrownUps");
        ASSERT_TRUE(h->object("GateQuestion").active_self());
        frames(2);
        keep("gate_question.png");
        // A wrong digit: the button rests for a minute.
        const auto& digits = h->get<shell::GrownUpsGate>("GrownUps").question().digits;
        // Adding one and wrapping at ten gives a digit that is sure to differ from the right one:
        // 3 becomes 4, 9 becomes 0.
        ASSERT_TRUE(h->tap("Digit" + std::to_string((digits[0] + 1) % 10)));
        frames(2);
        keep("gate_resting.png");
        // The whole rest passes in a single long step of the harness instead of a minute's worth
        // of window frames.
        h->frame(1, shell::kGateRestSeconds);
        ASSERT_TRUE(test_support::open_grown_ups(*h) || h->object("GrownUpsPanel").active_self());
        frames(2);
        keep("grown_ups_panel.png");
        ASSERT_TRUE(h->tap("progress"));
        frames(2);
        ASSERT_EQ(h->engine().scene()->name(), "progress");
        keep("progress.png");
        h->tap("Forget");
        frames(2);
        keep("progress_forget.png");
        // The harness is new for each shape, so this covers the log of the present round alone.
        EXPECT_EQ(log_lines_with("error"), 0);
    }
}

TEST_F(Window, ScreenshotsAreJpegOrPngAsTheirNameSays) {
    open();
    ASSERT_TRUE(h->load("Initialization_1_1_AtoZ"));
    frames(1);
    struct Case {
        const char* name;
        // The first bytes expected in the file. The cases also fix that capitals in the extension
        // make no difference and that a name without one gives a PNG.
        std::vector<unsigned char> magic;
    } cases[] = {{"shot.jpg", {0xFF, 0xD8, 0xFF}},
                 {"shot.JPEG", {0xFF, 0xD8, 0xFF}},
                 {"shot.png", {0x89, 'P', 'N', 'G'}},
                 {"shot", {0x89, 'P', 'N', 'G'}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = screenshot(c.name);
        std::ifstream in(file, std::ios::binary);
        // Starts as zeros and is as long as the expected bytes, so a file that is too short leaves
        // zeros behind and fails the comparison.
        std::vector<unsigned char> head(c.magic.size());
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.magic);
        // The right first bytes do not make a whole picture, so the file is also decoded and its
        // width checked.
        Shot shot(file);
        ASSERT_NE(shot.s, nullptr) << IMG_GetError();
        EXPECT_EQ(shot.s->w, 1280);
    }
}
