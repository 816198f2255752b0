// SPDX-License-Identifier: Apache-2.0
#include "tests/media/media_test_util.h"

#include <cstdio>
#include <random>

#include "media/media_services.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/device/device_services.h"
#include "platform/media/png_writer.h"
#include "platform/media/share_sheet.h"
#include "platform/sdl/sdl_mixer.h"

namespace quorin::testing {

// Replaces the screen, microphone and audio device with fakes that run on the engine's virtual
// clock, and offers helpers for reading the results. The rig installs the fakes as engine modules,
// whose systems draw a frame and mix sound as the engine runs. Screenshots are written one input
// step after the request, from the small picture kept here. The functions at the end use ffprobe
// to inspect recorded files.
FakeScreen::FakeScreen(Engine& engine) : engine_(engine), pixels_(64 * 36 * 4, 255) {}

// Gives each frame another shade before handing it to the frame tap, so that recorded frames
// differ. Only the first of every four bytes changes and the rest stay at 255. Frame 1 gets 7, and
// frame 37 gets 259 % 256 = 3.
void FakeScreen::draw() {
    ++frames_drawn;
    const auto shade = static_cast<std::uint8_t>((frames_drawn * 7) % 256);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = shade;
    // The last argument is the length of a row in bytes: 64 pixels of four bytes.
    if (frame_tap()) frame_tap()(pixels_.data(), 64, 36, 64 * 4);
}

void FakeScreen::capture_screenshot(std::filesystem::path file, ScreenshotDone done) {
    // The base class gets an empty callback, because the result is reported by the posted step
    // below.
    Screen::capture_screenshot(file, {});
    // Written after the frame is drawn: at the next frame step.
    engine_.post_input([this, file, done] {
        // Reads the pixels and the failure switch when the step runs, not when the picture was
        // requested.
        bool ok = !fail_screenshots && write_png(file.string(), pixels_.data(), 64, 36);
        if (done) done(ok, file);
    });
}

FakeMicrophone::FakeMicrophone(Engine& engine, int min_rate, int max_rate, bool present)
    : engine_(engine), min_(min_rate), max_(max_rate), present_(present) {}

std::vector<std::string> FakeMicrophone::devices() const {
    return present_ ? std::vector<std::string>{"Test microphone"} : std::vector<std::string>{};
}

// The base class decides whether the device is known. Only then are the limits replaced by those
// given to the constructor.
bool FakeMicrophone::device_caps(const std::string& device, int& min_freq, int& max_freq) const {
    bool known = Microphone::device_caps(device, min_freq, max_freq);
    if (known) min_freq = min_, max_freq = max_;
    return known;
}

// Restarts the sample count together with the start time. The two must be reset together, since
// feed() compares one with the other.
bool FakeMicrophone::open_capture(const std::string&, int frequency, std::string&) {
    open_ = true;
    opened_rate = frequency;
    started_ = engine_.clock().time();
    delivered = 0;
    return true;
}

// Delivers the samples that are due since the capture was opened, minus those already delivered.
// Counting from the start keeps rounding errors from adding up: at 16000 a second, 8000 are due
// after half a second, however the frames fell. The tone's phase follows the total count, so it
// runs on smoothly from block to block.
void FakeMicrophone::feed() {
    if (!open_) return;
    const auto due = static_cast<std::int64_t>((engine_.clock().time() - started_) * opened_rate);
    std::vector<float> block;
    for (; delivered < due; ++delivered)
        block.push_back(0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(delivered) / opened_rate)));
    if (!block.empty()) push_captured(block.data(), block.size());
}

// Mixes the app's sound each frame for as long as the frame lasted, as the device would.
class MixerHolder {
public:
    explicit MixerHolder(Engine& engine) : mixer(engine, {44100, 2}) {}
    // Turns the frame's length into whole audio frames and carries the fraction over to the next
    // call. A step of 0.0125 seconds is 551.25 frames, so 551 are mixed and 0.25 is kept. The
    // buffer holds two samples for each frame, one per channel.
    void play(const Engine& e) {
        mixer.update();
        due += e.clock().delta() * 44100;
        auto frames = static_cast<std::size_t>(due);
        due -= static_cast<double>(frames);
        buffer.resize(frames * 2);
        if (frames) mixer.mix(buffer.data(), frames);
    }
    sdl::SdlMixer mixer;
    double due = 0;
    std::vector<float> buffer;
};

namespace {
// Runs while the rig's harness is still being constructed, so the data folder must already be set
// by then. The lambdas hold a reference to the rig and fill in its screen, microphone and mixer
// when the engine installs the modules.
ModuleList rig_modules(MediaRig& rig, bool with_microphone, int mic_max_rate) {
    ModuleList list = headless_modules();
    const std::filesystem::path dir = rig.data_dir;
    list.push_back({.name = "data folder",
                    .install = [dir](Engine& e) { e.services().get<Application>().set_data_dir(dir); }});
    list.push_back(device_module({dir, "C"}));
    list.push_back({.name = "fake screen",
                    .install =
                        [&rig](Engine& e) {
                            rig.screen = std::make_shared<FakeScreen>(e);
                            e.services().set<Screen>(rig.screen);
                        },
                    .systems = {{"fake screen", [&rig](Engine&) { rig.screen->draw(); }}}});
    Module microphone = microphone_module();
    // Keeps the rest of the standard microphone module and replaces only its install step, so the
    // fake is used in the same way as a real device.
    microphone.install = [&rig, with_microphone, mic_max_rate](Engine& e) {
        rig.mic = std::make_shared<FakeMicrophone>(e, 0, mic_max_rate, with_microphone);
        install_microphone(e, rig.mic);
    };
    list.push_back(std::move(microphone));
    list.push_back({.name = "fake audio device",
                    .install = [&rig](Engine& e) { rig.mixer = std::make_unique<MixerHolder>(e); },
                    .systems = {{"fake audio device", [&rig](Engine& e) { rig.mixer->play(e); }}}});
    return list;
}
}  // namespace

MediaRig::MediaRig(std::vector<SceneEntry> list, bool with_microphone, int mic_max_rate)
    : harness(rig_modules(*this, with_microphone, mic_max_rate), [&] {
          // The destructor loads this scene, so it is added to whatever list a test passes in.
          list.push_back({"empty", [](Scene&) {}});
          return std::move(list);
      }()) {
    Engine& e = harness.engine();
    media::MediaServices& s = media::media_services(e);
    Engine* ep = &e;
    // Recording times follow the virtual clock, in nanoseconds, so a recording is as long as the
    // test's waits and not as the time they really took.
    s.clock_ns = [ep] { return static_cast<std::int64_t>(std::llround(ep->clock().time() * 1e9)); };
    s.block_when_behind = true;
}

MediaRig::~MediaRig() {
    // The scene's components let go of the mixer before it goes, and it goes before the engine.
    harness.load("empty");
    mixer.reset();
}

std::vector<std::string> MediaRig::log() { return harness.engine().log().take(); }

// Copies the file lists of the requests made so far and leaves them in place, unlike log(). It
// gives an empty list when the share sheet is not the recording kind.
std::vector<std::vector<std::string>> MediaRig::shared() const {
    auto* sheet = dynamic_cast<RecordingShareSheet*>(
        media::media_services(const_cast<Harness&>(harness).engine()).share_sheet.get());
    std::vector<std::vector<std::string>> out;
    if (sheet)
        for (const auto& r : sheet->requests()) out.push_back(r.files);
    return out;
}

// Returns null when ffprobe cannot be run or fails. Output that does not parse gives a discarded
// value instead of an exception. Neither is an object, so stream_of() and seconds_of() accept
// both.
nlohmann::json probe(const std::string& file) {
    std::string cmd = "ffprobe -v error -show_streams -show_format -of json '" + file + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return nullptr;
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    if (pclose(p) != 0) return nullptr;
    return nlohmann::json::parse(out, nullptr, false);
}

// Gives the first stream of the type, or null if there is none, which seconds_of() in turn reports
// as -1.
nlohmann::json stream_of(const nlohmann::json& probed, const std::string& type) {
    if (!probed.is_object() || !probed.contains("streams")) return nullptr;
    for (const auto& s : probed["streams"])
        if (s.value("codec_type", "") == type) return s;
    return nullptr;
}

double seconds_of(const nlohmann::json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return -1;
    // The value is read as a string and then converted, because ffprobe writes durations as quoted
    // text in its JSON.
    return std::stod(j[key].get<std::string>());
}

}  // namespace quorin::testing
