// SPDX-License-Identifier: Apache-2.0
#include "platform/web/page_api.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/audio/microphone.h"
#include "platform/core/engine.h"
#include "platform/testing/driver.h"

namespace quorin::web {

namespace {
struct Exposed {
    Engine* engine = nullptr;
    Driver* driver = nullptr;
    std::shared_ptr<void> owner;
    std::string answer;  // the last answer, read by the page before the next call
    int frames = 0;
    double frame_total_ms = 0;
    double frame_max_ms = 0;
    Microphone* mic = nullptr;  // heard by mic_peak since the first microphone() reading
    float mic_peak = 0;
};
Exposed& exposed() {
    static Exposed e;
    return e;
}
}  // namespace

void expose_engine(Engine& engine) { exposed().engine = &engine; }

void note_frame(double milliseconds) {
    Exposed& e = exposed();
    ++e.frames;
    e.frame_total_ms += milliseconds;
    e.frame_max_ms = std::max(e.frame_max_ms, milliseconds);
}

void expose_driver(std::shared_ptr<void> owner, Driver& driver) {
    exposed().owner = std::move(owner);
    exposed().driver = &driver;
    exposed().engine = &driver.engine();
    EM_ASM({ if (Module['quorinDriverReady']) Module['quorinDriverReady'](); });
}

}  // namespace quorin::web

extern "C" {

// The current scene's name, "" before the first.
EMSCRIPTEN_KEEPALIVE const char* quorin_scene() {
    auto& e = quorin::web::exposed();
    e.answer = e.engine && e.engine->scene() ? e.engine->scene()->name() : "";
    return e.answer.c_str();
}

// {"frames":N,"mean_ms":M,"max_ms":X} of the window's frames since the last call.
EMSCRIPTEN_KEEPALIVE const char* quorin_frames() {
    auto& e = quorin::web::exposed();
    char text[128];
    std::snprintf(text, sizeof text, "{\"frames\":%d,\"mean_ms\":%.3f,\"max_ms\":%.3f}", e.frames,
                  e.frames ? e.frame_total_ms / e.frames : 0.0, e.frame_max_ms);
    e.answer = text;
    e.frames = 0;
    e.frame_total_ms = e.frame_max_ms = 0;
    return e.answer.c_str();
}

// {"recording":B,"position":N,"peak":P} of the default microphone: whether it records, the
// frames it has written into its clip, and the loudest sample it delivered since the last call.
EMSCRIPTEN_KEEPALIVE const char* quorin_microphone() {
    auto& e = quorin::web::exposed();
    e.answer = "null";
    if (!e.engine) return e.answer.c_str();
    quorin::Microphone& mic = quorin::microphone(*e.engine);
    if (e.mic != &mic) {
        e.mic = &mic;
        e.mic_peak = 0;
        mic.add_listener([&e](const float* samples, std::size_t frames, int) {
            for (std::size_t i = 0; i < frames; ++i) e.mic_peak = std::max(e.mic_peak, std::abs(samples[i]));
        });
    }
    char text[128];
    std::snprintf(text, sizeof text, "{\"recording\":%s,\"position\":%zu,\"peak\":%.4f}",
                  mic.is_recording("") ? "true" : "false", mic.position(""), static_cast<double>(e.mic_peak));
    e.mic_peak = 0;
    e.answer = text;
    return e.answer.c_str();
}

// One driver line's answer, one line of JSON without its newline; "" after `quit`, or when the
// page was not opened as a driver.
EMSCRIPTEN_KEEPALIVE const char* quorin_drive(const char* line) {
    auto& e = quorin::web::exposed();
    e.answer.clear();
    if (!e.driver) return e.answer.c_str();
    // The same reading and writing as on standard input, one line at a time.
    std::istringstream in(std::string(line) + "\n");
    std::ostringstream out;
    e.driver->run(in, out);
    e.answer = out.str();
    if (!e.answer.empty() && e.answer.back() == '\n') e.answer.pop_back();
    return e.answer.c_str();
}
}
