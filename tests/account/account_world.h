// SPDX-License-Identifier: Apache-2.0
#pragma once
// A headless engine with the account services on a fresh data directory, a scene whose
// machine "Screen" receives the events, and waits that step frames on real time until the
// HTTP replies are in.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fsm/event_log.h"
#include "platform/fsm/state_machine.h"
#include "platform/net/http_client.h"
#include "platform/store/preferences.h"
#include "platform/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace quorin::testing_account {

using namespace std::chrono_literals;

// Short enough for quick tests, long enough for a loaded machine.
HttpClientOptions short_limits();

// Sets environment variables for the scope of a test.
class EnvGuard {
public:
    void set(const std::string& name, const std::string& value);
    ~EnvGuard();

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class AccountWorld {
public:
    // Adds the components under test to the object "Account"; the machine is "Screen".
    using Builder = std::function<void(Scene&, SceneObject& account, StateMachine& screen)>;

    // Runs on the data directory before the services open it (to leave a damaged file there).
    using Prepare = std::function<void(const std::filesystem::path& data_dir)>;

    // A world on the app's own scenes (build list given), or on one test scene ("test").
    explicit AccountWorld(Builder build, HttpClientOptions http = short_limits(), bool tw_edition = true,
                          Prepare prepare = {});
    AccountWorld(std::vector<SceneEntry> build_list, HttpClientOptions http, bool tw_edition, Prepare prepare = {});

    Harness& harness() { return harness_; }
    Engine& engine() { return harness_.engine(); }
    Preferences& prefs();
    StateMachine& screen();  // "Screen" of the current scene
    SceneObject& account() { return harness_.object("Account"); }
    template <class T>
    T& get() { return account().require<T>(); }
    const std::filesystem::path& data_dir() const { return dir_.path(); }

    // Steps frames (real time passing) until `count` events have been sent, then a few more
    // frames to catch any extra; returns every event sent meanwhile. Fails the test on time-out.
    std::vector<FsmEvent> events_after(std::size_t count = 1, std::chrono::milliseconds limit = 15s);
    // Steps frames on real time until the predicate holds; false on time-out.
    bool step_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s);
    std::vector<std::string> log();

private:
    // The app's account-related modules, the HTTP client's limits as given.
    static ModuleList modules(const std::filesystem::path& dir, HttpClientOptions http, bool tw_edition,
                              const Prepare& prepare);
    test_support::TempDir dir_;
    Harness harness_;
};

// Names of events, for compact expectations.
std::vector<std::string> names(const std::vector<FsmEvent>& events);

}  // namespace quorin::testing_account
