// SPDX-License-Identifier: Apache-2.0
#include "tests/account/account_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "account/account_services.h"
#include "platform/core/application.h"

namespace quorin::testing_account {

// Builds a headless engine around the account services and steps it on real time, so that tests
// can wait for HTTP replies. The one-scene constructor wraps the test's builder in a scene entry
// and delegates to the other, which gives the list from modules() to the harness. step_until runs
// the frames, and events_after uses it while collecting from the event log. EnvGuard works apart
// from these and puts changed environment variables back when it is destroyed.
HttpClientOptions short_limits() {
    HttpClientOptions o;
    o.connect_timeout = 2000ms;
    o.total_timeout = 3000ms;
    return o;
}

void EnvGuard::set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    // Copies the old value before setenv, which may invalidate the pointer from getenv. nullopt
    // marks a variable that was not set, as distinct from one set to an empty string.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
}

EnvGuard::~EnvGuard() {
    // Undoes the newest change first. If a variable was set to A and then to B, the saved values
    // are the original and A; going backwards restores A, then the original.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else ::unsetenv(it->first.c_str());
    }
}

AccountWorld::AccountWorld(Builder build, HttpClientOptions http, bool tw_edition, Prepare prepare)
    : AccountWorld(std::vector<SceneEntry>{{"test",
                                            [build](Scene& s) {
                                                StateMachine& m = s.create("Screen").add<StateMachine>();
                                                m.add_state("Listening");
                                                build(s, s.create("Account"), m);
                                            }}},
                   http, tw_edition, std::move(prepare)) {}

// dir_ is declared before harness_, so the folder's path is ready when modules() needs it, and
// dir_ outlives the engine that works in it.
AccountWorld::AccountWorld(std::vector<SceneEntry> build_list, HttpClientOptions http, bool tw_edition,
                           Prepare prepare)
    : harness_(modules(dir_.path(), http, tw_edition, prepare), std::move(build_list)) {}

ModuleList AccountWorld::modules(const std::filesystem::path& dir, HttpClientOptions http, bool tw_edition,
                                 const Prepare& prepare) {
    ModuleList list = headless_modules();
    // Stands ahead of the preferences and account entries, so prepare can leave its files before
    // those open the folder. The lambda holds copies of dir and prepare, because it runs after
    // this function's arguments may be gone.
    list.push_back({.name = "data folder", .install = [dir, prepare](Engine& e) {
                        if (prepare) prepare(dir);
                        e.services().get<Application>().set_data_dir(dir);
                    }});
    list.push_back({.name = "preferences", .install = [dir](Engine& e) { install_preferences(e, dir); }});
    list.push_back(http_module(std::move(http)));
    list.push_back(device_module({dir, "C"}));
    list.push_back({.name = "account", .install = account::install_services});
    list.push_back({.name = "edition", .install = [tw_edition](Engine& e) { account::set_edition(e, tw_edition ? "tw" : "cn"); }});
    return list;
}

Preferences& AccountWorld::prefs() { return preferences(engine()); }

StateMachine& AccountWorld::screen() { return harness_.get<StateMachine>("Screen"); }

bool AccountWorld::step_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The predicate is tested before the clock, so a condition that already holds returns true
    // without a frame, even with a limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        harness_.frame();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::vector<FsmEvent> AccountWorld::events_after(std::size_t count, std::chrono::milliseconds limit) {
    std::vector<FsmEvent> seen;
    FsmEventLog& log = fsm_event_log(engine());
    bool arrived = step_until(
        [&] {
            for (auto& e : log.take()) seen.push_back(std::move(e));
            return seen.size() >= count;
        },
        limit);
    // EXPECT records the failure but does not stop here, so the caller still gets the events that
    // did arrive.
    EXPECT_TRUE(arrived) << "only " << seen.size() << " of " << count << " events arrived";
    for (int i = 0; i < 10; ++i) {
        harness_.frame();
        std::this_thread::sleep_for(1ms);
    }
    for (auto& e : log.take()) seen.push_back(std::move(e));
    return seen;
}

std::vector<std::string> AccountWorld::log() { return engine().log().take(); }

std::vector<std::string> names(const std::vector<FsmEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.event);
    return out;
}

}  // namespace quorin::testing_account
