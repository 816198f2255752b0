// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/module.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"

namespace quorin {

// One entry of the build list: a scene's name and the builder that fills it.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

struct ScreenSize {
    int width = 1920;
    int height = 1080;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The largest size of that width-to-height ratio inside room (never below one pixel a side).
ScreenSize fit_shape(ScreenSize room, float aspect);

// The engine: clock, random source, log, resources, services, the scene manager and the
// frame loop. One thread; everything runs in `step`.
class Engine {
public:
    explicit Engine(std::filesystem::path asset_root = {}, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Resources& resources() { return resources_; }
    Scheduler& scheduler() { return scheduler_; }
    Services& services() { return services_; }

    // Scene manager.
    void set_build_list(std::vector<SceneEntry> list) { build_list_ = std::move(list); }
    const std::vector<SceneEntry>& build_list() const { return build_list_; }
    int scene_index(std::string_view name) const;  // -1 when unknown
    // Asks for a scene load; it takes effect at the end of the current frame (step 5). When the
    // scene cannot be built, the menu (index 0) is loaded instead, so a child is never left with
    // nothing on the screen.
    void load_scene(int build_index);
    // Loads at once (start-up and the driver): creation and start hooks have run on return.
    // False when there is no such scene or its builder failed; `load_error()` then says why and
    // no scene is loaded.
    bool load_scene_now(int build_index);
    const std::string& load_error() const { return load_error_; }
    Scene* scene() const { return scene_.get(); }
    int active_scene_index() const { return scene_ ? scene_->build_index() : -1; }

    // The canvas's size in pixels.
    ScreenSize screen() const { return shown_; }
    // Sets it now: the scene's canvases follow (the driver and the tools).
    void set_screen(int width, int height);
    // The room a window has for the canvas. Scenes lay out from the width when they are made, so
    // one whose window changes shape keeps its own shape, shown whole in the room between bars,
    // and the next scene takes the room's.
    void set_room(int width, int height);
    // Canvas width in units for the current screen (1080 high).
    float canvas_width() const;

    // The selected interface object (the tapped one while a button handler runs).
    SceneObject* selected() const { return selected_.get(); }
    void set_selected(SceneObject* obj) { selected_ = obj; }

    // Fingers and mouse, kept up to date by the front end or the harness.
    PointerState& pointer() { return pointer_; }

    // Input that the front end or the harness delivers in step 1 of the next frame.
    void post_input(std::function<void()> action);
    // One frame of dt seconds, in the phases below.
    void step(double dt);
    // Starts the engine from its module list, once: every module installs its services, in list
    // order; then the modules' frame systems are set, in list order (each runs once a frame after
    // the routines), and their driver commands kept. Throws EngineError for a second start, or
    // for a system or a command that two entries name.
    void start(const ModuleList& modules);
    bool started() const { return started_; }
    // The started modules' names, in list order.
    const std::vector<std::string>& modules() const { return modules_; }
    bool has_frame_system(std::string_view name) const;
    // The names of the frame systems, in the order they run.
    std::vector<std::string> frame_systems() const;
    // The driver commands of the started modules.
    const std::vector<ModuleCommand>& module_commands() const { return commands_; }

    // Runs fn and logs any failure with the context; nothing leaves the engine.
    void guard(std::string_view context, const std::function<void()>& fn);
    // Logs the exception being handled with the context; call it only inside a catch block.
    // Every dispatch point reports failures through here, so they read alike.
    void log_failure(std::string_view context) noexcept;

    bool quit_requested() const { return quit_; }
    void request_quit() { quit_ = true; }

private:
    // The phases of a frame, in `step`'s order.
    void deliver_input();
    void run_systems();
    void apply_pending_load();

    Clock clock_;
    Random random_;
    Log log_;
    Resources resources_;
    Services services_;
    Scheduler scheduler_;
    std::vector<SceneEntry> build_list_;
    std::unique_ptr<Scene> scene_;
    int pending_load_ = -1;
    ScreenSize screen_;     // the room
    ScreenSize shown_;      // the current scene's shape fitted into the room
    float scene_aspect_ = 0;  // width / height the current scene was built for; 0: none yet
    PointerState pointer_;
    Ref<SceneObject> selected_;
    std::vector<std::function<void()>> input_;
    std::vector<FrameSystem> systems_;
    std::vector<std::string> modules_;
    std::vector<ModuleCommand> commands_;
    std::string load_error_;
    bool started_ = false;
    bool quit_ = false;
};

// World units per canvas unit: the camera sees 10 units from bottom to top of 1080.
inline constexpr float kWorldPerCanvas = 1.0f / 108.0f;
inline constexpr float kCanvasHeight = 1080.0f;

}  // namespace quorin
