// SPDX-License-Identifier: Apache-2.0
// A preferences save with its flush to disk (temporary file, fsync, rename, directory fsync).
// The directory is made under TMPDIR (or the system's temporary directory); point TMPDIR at the
// disk to be measured.
#include "platform/store/preferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void BM_PreferencesSave(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorin-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        quorin::Preferences prefs(tmpl);
        prefs.set_text("KeydateTimeText", "01/02/2024 15:04:05");
        int n = 0;
        for (auto _ : state) {
            prefs.set_text("StartTime", std::to_string(5250082658427387904 + ++n));
            prefs.set_int("SaveAccount", 1);
            if (!prefs.save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(tmpl);
}

BENCHMARK(BM_PreferencesSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
