// SPDX-License-Identifier: Apache-2.0
// The driver's commands: its own and the modules', registered once at start.
#include <gtest/gtest.h>

#include "platform/core/engine_error.h"
#include "platform/testing/driver.h"

namespace quorin {
namespace {

// Checks how a Driver gathers its commands and reports errors. A small module made here adds one
// command to the headless set; a Driver built on that harness must answer it beside its own, or
// throw if the name is taken. Failures while a command runs come back as JSON with ok set to
// false.
Module answering(std::string module, std::string command) {
    return {.name = std::move(module),
            .commands = {driver_command(command, 0, 1, [](Engine&, const DriverArgs& a) -> nlohmann::json {
                if (!a.empty() && a[0] == "fail") throw DriverError("asked to fail");
                return {{"value", a.empty() ? "none" : a[0]}};
            })}};
}

TEST(DriverRegistration, AModuleCommandIsAnsweredBesideTheDriversOwn) {
    Harness h(with(headless_modules(), answering("probe", "probe")), {{"empty", [](Scene&) {}}});
    Driver d(h);
    EXPECT_EQ(d.handle("probe x"), (nlohmann::json{{"ok", true}, {"value", "x"}}));
    EXPECT_EQ(d.handle("probe fail"), (nlohmann::json{{"ok", false}, {"error", "asked to fail"}}));
    // The handler itself would ignore the second argument, so the refusal comes from the declared
    // limits of 0 to 1.
    EXPECT_EQ(d.handle("probe a b")["ok"], false);
    EXPECT_EQ(d.handle("scenes")["ok"], true);
}

TEST(DriverRegistration, AModuleCommandWithACoreCommandsNameFailsAtStart) {
    for (const char* core : {"tap", "prefs", "touch", "interfaces"}) {
        Harness h(with(headless_modules(), answering("clash", core)), {{"empty", [](Scene&) {}}});
        // The harness accepts the clashing module; the clash shows when the Driver is constructed.
        EXPECT_THROW(Driver d(h), EngineError) << core;
    }
}

TEST(DriverRegistration, ASceneWhoseBuilderThrowsIsAnErrorAnswerNamingIt) {
    // A builder runs when its scene is loaded, so creating the harness with a throwing one
    // succeeds.
    Harness h({{"menu", [](Scene&) {}}, {"broken", [](Scene&) { throw EngineError("no object \"Instruction\""); }}});
    Driver d(h);
    EXPECT_EQ(d.handle("scene broken"),
              (nlohmann::json{{"ok", false}, {"error", "cannot build scene broken: no object \"Instruction\""}}));
    EXPECT_EQ(d.handle("scene menu")["ok"], true);
}

}  // namespace
}  // namespace quorin
