// SPDX-License-Identifier: Apache-2.0
#include "progress/driver_commands.h"

#include "platform/testing/driver_extension.h"
#include "progress/progress_recorder.h"

namespace quorin::progress {

// Renders a Summary as JSON and serves it as the driver's `progress` command. The command goes
// through summary(), which flushes the writer first, so answers still queued are counted.
nlohmann::json to_json(const Summary& s) {
    nlohmann::json letters = nlohmann::json::object();
    for (int i = 0; i < 52; ++i) {
        const LetterTally& t = s.letters[static_cast<std::size_t>(i)];
        // Letters not yet asked are left out rather than listed with zeros.
        if (t.attempts == 0) continue;
        nlohmann::json l{{"attempts", t.attempts}, {"right", t.right}};
        // A negative sureness is written as null, so a reader cannot take it for a figure.
        l["sureness"] = t.sureness() < 0 ? nlohmann::json() : nlohmann::json(t.sureness());
        letters[letter_at(i)] = l;
    }
    nlohmann::json confusions = nlohmann::json::array();
    for (const Confusion& c : s.confusions) confusions.push_back({{"pair", {c.first, c.second}}, {"count", c.count}});
    nlohmann::json exercises = nlohmann::json::object();
    for (const auto& [name, t] : s.exercises) exercises[name] = {{"right", t.right}, {"wrong", t.wrong}, {"won", t.won}};
    return {{"account", s.account.empty() ? kThisDevice : s.account},
            {"answers", s.answers},
            {"letters", letters},
            {"confusions", confusions},
            {"minutes", s.minutes},
            {"exercises", exercises}};
}

std::vector<ModuleCommand> driver_commands() {
    return {driver_command("progress", 0, 0, [](Engine& e, const DriverArgs&) {
        // Without this test summary() would return an empty result, which looks the same as no
        // answers yet.
        if (!recorder(e)) throw DriverError("progress is not recorded in this run");
        return nlohmann::json{{"value", to_json(summary(e))}};
    })};
}

}  // namespace quorin::progress
