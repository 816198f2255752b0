// SPDX-License-Identifier: Apache-2.0
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_error.h"
#include "platform/core/event.h"

namespace quorin {

// Runs the program frame by frame: step advances the clock, then passes through input, hooks,
// routines and systems, and changes the scene last. Every scene is built by load_scene_now, called
// directly or for the index that load_scene left in pending_load_. Two sizes are kept apart:
// screen_ is the room available, shown_ the part the scene fills, and layout reads shown_. Input
// actions and frame systems run under guard, so an exception in one is logged and the next still
// runs. log_ is declared before resources_, which is handed it during construction.
Engine::Engine(std::filesystem::path asset_root, std::uint64_t seed)
    : random_(seed), resources_(std::move(asset_root), log_), scheduler_(*this) {}

Engine::~Engine() {
    // Reset by hand so that teardown still finds all members alive: selected_ and input_ are
    // declared after scene_ and would otherwise be destroyed before it.
    scene_.reset();
    scheduler_.clear();
}

int Engine::scene_index(std::string_view name) const {
    for (std::size_t i = 0; i < build_list_.size(); ++i)
        if (build_list_[i].name == name) return static_cast<int>(i);
    return -1;
}

// A single index is kept, so the last request in a frame wins, and a negative one counts as no
// request.
void Engine::load_scene(int build_index) { pending_load_ = build_index; }

bool Engine::load_scene_now(int build_index) {
    load_error_.clear();
    // Checked before anything is torn down, so a bad index leaves the current scene in place.
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        load_error_ = "no scene with build index " + std::to_string(build_index);
        log_.write(load_error_);
        return false;
    }
    // Cleared before the build, so an older request is dropped while one made by the new scene's
    // builder or hooks can still stand afterwards.
    pending_load_ = -1;
    selected_ = nullptr;
    input_.clear();
    scene_.reset();  // destroys its components and routines first
    // The new scene is built for the room as it is now, and keeps that shape.
    shown_ = screen_;
    // The shape set_room later preserves, about 1.778 for 1920 x 1080. It and shown_ are set
    // before the builder runs, because canvas_width depends on shown_.
    scene_aspect_ = static_cast<float>(screen_.width) / static_cast<float>(screen_.height);
    const SceneEntry& entry = build_list_[build_index];
    scene_ = std::make_unique<Scene>(*this, entry.name, build_index);
    try {
        entry.build(*scene_);
    } catch (const std::exception& e) {
        load_error_ = "cannot build scene " + entry.name + ": " + e.what();
    } catch (...) {
        load_error_ = "cannot build scene " + entry.name;
    }
    if (!load_error_.empty()) {
        // A half-built scene is not shown: its objects may miss what their hooks look up.
        log_.write(load_error_);
        scene_.reset();
        // Routines started by the failed builder must not stay behind without their scene.
        scheduler_.clear();
        return false;
    }
    scene_->run_pending_hooks();
    scene_->flush_destroyed();
    return true;
}

void Engine::apply_pending_load() {
    if (pending_load_ < 0) return;
    int index = pending_load_;
    pending_load_ = -1;
    // Index 0 is not tried a second time. If its builder fails, no scene is left and step only
    // advances the clock.
    if (!load_scene_now(index) && index != 0) load_scene_now(0);
}

void Engine::start(const ModuleList& modules) {
    if (started_) throw EngineError("the engine is started twice");
    std::vector<FrameSystem> systems;
    std::vector<ModuleCommand> commands;
    auto named = [](const auto& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.name == name; });
    };
    // All names are checked before the first install runs, so a clash throws with nothing
    // installed.
    for (const Module& m : modules) {
        for (const FrameSystem& s : m.systems) {
            if (named(systems, s.name)) throw EngineError("frame system \"" + s.name + "\" is named twice");
            systems.push_back(s);
        }
        for (const ModuleCommand& c : m.commands) {
            if (named(commands, c.name)) throw EngineError("driver command \"" + c.name + "\" is registered twice");
            commands.push_back(c);
        }
    }
    for (const Module& m : modules) {
        if (m.install) m.install(*this);
        modules_.push_back(m.name);
    }
    // Stored only after every install has returned; until then has_frame_system answers false,
    // even for systems in the list.
    systems_ = std::move(systems);
    commands_ = std::move(commands);
    started_ = true;
}

ScreenSize fit_shape(ScreenSize room, float aspect) {
    const int w = std::max(1, room.width), h = std::max(1, room.height);
    // Written as a negation so that NaN, like zero or a negative ratio, returns the whole room.
    if (!(aspect > 0)) return {w, h};
    // A room too wide for the ratio keeps its height, otherwise its width. With ratio 2, a 1000 x
    // 400 room gives 800 x 400 and a 1000 x 800 room gives 1000 x 500.
    if (static_cast<float>(w) > static_cast<float>(h) * aspect)
        return {std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * aspect)), 1, w), h};
    return {w, std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / aspect)), 1, h)};
}

void Engine::set_screen(int width, int height) {
    // Empty sizes are ignored, which also keeps zero out of the divisions by height here and in
    // canvas_width.
    if (width <= 0 || height <= 0) return;
    screen_ = shown_ = {width, height};
    // Unlike set_room, this changes the scene's own shape, so its canvases have to be laid out
    // again.
    scene_aspect_ = static_cast<float>(width) / static_cast<float>(height);
    if (scene_) scene_->layout_canvases();
}

void Engine::set_room(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screen_ = {width, height};
    shown_ = scene_ ? fit_shape(screen_, scene_aspect_) : screen_;
}

float Engine::canvas_width() const {
    // The height is fixed at 1080 units and only the width varies: 960 x 720 pixels gives 1440
    // units.
    return kCanvasHeight * static_cast<float>(shown_.width) / static_cast<float>(shown_.height);
}

void Engine::post_input(std::function<void()> action) { input_.push_back(std::move(action)); }

bool Engine::has_frame_system(std::string_view name) const {
    return std::any_of(systems_.begin(), systems_.end(), [&](const FrameSystem& s) { return s.name == name; });
}

std::vector<std::string> Engine::frame_systems() const {
    std::vector<std::string> names;
    for (const FrameSystem& s : systems_) names.push_back(s.name);
    return names;
}

void Engine::step(double dt) {
    clock_.advance(dt);
    // Without a scene neither posted input nor a load_scene request is handled, so the first scene
    // has to come from load_scene_now.
    if (!scene_) return;
    deliver_input();              // 1. taps, pointer, drags and typing
    scene_->run_pending_hooks();  // 2. creation, then start hooks of new objects
    scene_->run_frame_hooks();    // 3. on_frame of every active component
    scheduler_.resume_ready();    // 4. routines whose wait has elapsed
    run_systems();                //    then the installed systems, in order
    scene_->flush_destroyed();    //    objects removed during the frame go
    apply_pending_load();         // 5. a requested scene load
}

void Engine::deliver_input() {
    // The queue is taken out first: an action may post more input, which then waits for the next
    // frame, or load a scene, which clears input_, without disturbing this loop.
    auto input = std::move(input_);
    input_.clear();
    for (auto& action : input) guard("input", action);
}

void Engine::run_systems() {
    for (FrameSystem& system : systems_) guard(system.name, [&] { system.run(*this); });
}

void Engine::guard(std::string_view context, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        log_failure(context);
    }
}

void Engine::log_failure(std::string_view context) noexcept {
    try {
        try {
            // Rethrows the exception being handled to sort it by type. With none active, a bare
            // throw ends the process, hence the catch block rule.
            throw;
        } catch (const std::exception& e) {
            log_.write("error in " + std::string(context) + ": " + e.what());
        } catch (...) {
            log_.write("error in " + std::string(context));
        }
    } catch (...) {  // the log itself failed (out of memory): nothing more can be told
    }
}

// A free function, so the Event template can report failures with Engine only forward declared.
void dispatch_guarded(Engine& engine, const std::string& label, const std::function<void()>& fn) {
    engine.guard(label, fn);
}

}  // namespace quorin
