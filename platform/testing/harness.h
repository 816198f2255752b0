// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/event_trigger.h"

namespace quorin {

// Drives the engine headless on a virtual clock, as tests and the driver do: load scenes, run
// frames, and deliver taps, typing and drags the way a finger would, each in the input step of
// a frame.
class Harness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // An engine started from `modules` (the app's list, a part of it, or one with a double in
    // place of an entry).
    Harness(const ModuleList& modules, std::vector<SceneEntry> build_list, std::uint64_t seed = 1,
            std::filesystem::path assets = default_asset_root());
    // The first entries of every list: the headless front end and the 2D overlaps.
    explicit Harness(std::vector<SceneEntry> build_list, std::uint64_t seed = 1,
                     std::filesystem::path assets = default_asset_root());
    virtual ~Harness() = default;  // tests keep harnesses of their own kinds behind this type
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    Engine& engine() { return engine_; }

    // By name or decimal build index; false (and a log line) when there is no such scene.
    bool load(std::string_view scene);
    void frame(int n = 1, double dt = kFrame);
    // Frames of 1/60 s until at least `seconds` have passed.
    void wait(double seconds);

    // An object reference: a name (first object of that exact name, active or not), or a path
    // of names and "#index" steps from one ("blank2/#1"); a leading "/" starts at the roots.
    SceneObject* resolve(std::string_view ref, std::string* error = nullptr) const;
    SceneObject& object(std::string_view ref) const;  // throws EngineError
    template <class T>
    T& get(std::string_view ref) const { return object(ref).require<T>(); }

    // Pointer down, up and click on the object, then the rest of that frame: the press moves
    // the input focus as a finger's does (see press_focus). Returns whether a button or pointer
    // handler received the click.
    bool tap(std::string_view ref);
    // Focuses the input field and types the text, one character (code point) a frame, as a
    // hardware keyboard does (the on-screen keyboard hides).
    bool type(std::string_view ref, std::string_view text);
    // Replaces the input field's text at once, in one frame.
    bool settext(std::string_view ref, std::string text);
    // Ends editing of the input field, in one frame.
    bool endedit(std::string_view ref);
    // Begin drag, a few frames of moving the first touch to the world point, end drag.
    bool drag(std::string_view ref, Vec3 world_target, int steps = 5);
    // One pointer event on the object's event trigger (and button look), in one frame.
    bool pointer(EventTrigger::Kind kind, std::string_view ref);

    static std::filesystem::path default_asset_root();

private:
    Engine engine_;
};

// The headless front end: the application and the screen that record what is asked of them.
Module headless_front_end();
// What a harness starts from when given no list: the headless front end and the 2D overlaps, the
// first entries of the app's own list.
ModuleList headless_modules();

}  // namespace quorin
