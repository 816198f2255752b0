// SPDX-License-Identifier: Apache-2.0
#include "progress/progress_recorder.h"

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_services.h"
#include "platform/fsm/variables.h"
#include "progress/background_job.h"
#include "progress/csv_export.h"
#include "progress/driver_commands.h"
#include "progress/store_opening.h"

namespace quorin::progress {

namespace fs = std::filesystem;

namespace {
// Connects the answer store, its writer thread and the background jobs to the engine. Installing
// opens the store and puts a recorder into this service; record() then queues answers on the
// writer, while summaries, export and forgetting reach the store through with_store(). Jobs share
// ownership of the recorder and report back when the "progress jobs" system polls them. When no
// store could be opened the recorder stays null, and the functions below check for that.
struct ProgressService {
    std::shared_ptr<ProgressRecorder> recorder;
    BackgroundJob job;  // destroyed first: it waits for work that holds the recorder
};

struct Now {
    std::int64_t ms;
    std::int32_t offset;
};

Now device_now(Engine& engine) {
    const DateTime utc = device_clock(engine).now_utc();
    // Ticks since the Unix epoch are divided by the ticks in a millisecond. The offset is taken
    // for the same instant, so the two belong together.
    return {static_cast<std::int64_t>((utc.ticks - unix_epoch_ticks) / (ticks_per_second / 1000)),
            static_cast<std::int32_t>(utc_offset_seconds(utc))};
}

}  // namespace

namespace {
void install_services(Engine& engine, const fs::path& data_dir) {
    ProgressService& service = engine.services().state<ProgressService>();
    // Reading every page of a long history takes a while: the writer does it before its first
    // batch, and the start goes on.
    const fs::path file = data_dir / kStoreFile;
    OpenedStore opened = open_store(file, AnswerStore::Check::schema);
    for (const std::string& line : opened.log) engine.log().write(line);
    if (!opened.store) return;
    const bool read_only = opened.read_only;
    // The function handed over runs later on the writer's thread, so it holds copies of the path
    // and the flag, not references.
    service.recorder = std::make_shared<ProgressRecorder>(
        std::move(opened.store), read_only,
        [file, read_only](std::unique_ptr<AnswerStore>& store, std::vector<std::string>& errors) {
            // The log starts empty because the lines from opening are already written. What the
            // check adds travels through `errors` and take_errors() to the "progress errors"
            // system.
            OpenedStore checked{std::move(store), read_only, {}};
            check_opened(checked, file);
            store = std::move(checked.store);
            errors = std::move(checked.log);
        });
}
}  // namespace

Module module(const fs::path& data_dir) {
    return {.name = "progress",
            .install = [data_dir](Engine& e) { install_services(e, data_dir); },
            .systems = {{"progress errors",
                         [](Engine& e) {
                             if (ProgressRecorder* r = recorder(e))
                                 for (const std::string& line : r->writer().take_errors()) e.log().write(line);
                         }},
                        // On a lockstep clock (the driver) each frame sees a job started before it finished.
                        {"progress jobs",
                         [](Engine& e) {
                             if (auto* s = e.services().find<ProgressService>()) s->job.poll(e.clock().lockstep());
                         }}},
            .commands = driver_commands()};
}

ProgressRecorder* recorder(Engine& engine) {
    ProgressService* s = engine.services().find<ProgressService>();
    return s ? s->recorder.get() : nullptr;
}

std::string current_account(Engine& engine) { return global_variables(engine).get_text("account"); }

void record(Engine& engine, const Judged& judged) {
    ProgressRecorder* r = recorder(engine);
    if (!r || r->read_only()) return;
    const Now now = device_now(engine);
    // The values fill Answer by position. Several neighbours are strings, so a swapped pair would
    // still compile.
    r->writer().record({current_account(engine), judged.exercise, judged.family, judged.asked, judged.given,
                        judged.verdict, judged.seconds, now.ms, now.offset});
}

// Waits for the writer's first check of the store and for a job that holds it, so a call can take
// much longer than the query itself. On failure the result has the account but no figures.
Summary summary(Engine& engine) {
    Summary s;
    s.account = current_account(engine);
    ProgressRecorder* r = recorder(engine);
    if (!r) return s;
    const Now now = device_now(engine);
    try {
        r->writer().with_store([&](AnswerStore& store) { s = store.summary(s.account, now.ms, now.offset); });
    } catch (const std::exception& e) {
        engine.log().write(e.what());
    }
    return s;
}

bool start_export(Engine& engine, std::function<void(double)> progress, std::function<void(const std::string&)> done) {
    ProgressService* found = engine.services().find<ProgressService>();
    const fs::path dir = engine.services().get<Application>().data_dir();
    if (!found || !found->recorder || dir.empty()) {
        engine.log().write("progress export: nothing to export from");
        return false;
    }
    ProgressService& service = *found;
    const fs::path file = dir / "progress.csv";
    // Written on the job's thread and read in the end callback, which poll() calls after joining
    // that thread, so it needs no lock.
    auto why = std::make_shared<std::string>();
    Engine* e = &engine;
    return service.job.start(
        [recorder = service.recorder, account = current_account(engine), file, why](const auto& report) {
            // Caught here to keep the text, since BackgroundJob turns an exception into a bare
            // false.
            try {
                recorder->writer().with_store([&](AnswerStore& store) { *why = write_csv(store, account, file, report); });
            } catch (const std::exception& ex) {
                *why = ex.what();
            }
            return why->empty();
        },
        std::move(progress),
        [e, file, why, done = std::move(done)](bool ok) {
            if (!ok) e->log().write(why->empty() ? "progress export failed" : *why);
            if (done) done(ok ? file.string() : std::string());
        });
}

bool start_forget(Engine& engine, std::function<void(double)> progress, std::function<void(bool)> done) {
    ProgressService* found = engine.services().find<ProgressService>();
    if (!found || !found->recorder) return false;
    ProgressService& service = *found;
    auto why = std::make_shared<std::string>();
    Engine* e = &engine;
    return service.job.start(
        [recorder = service.recorder, account = current_account(engine), why](const auto& report) {
            try {
                // with_store() flushes first, so answers queued before this point are written and
                // then deleted with the rest. The store stays locked throughout, and answers
                // recorded meanwhile wait in the queue.
                recorder->writer().with_store([&](AnswerStore& store) { store.forget(account, report); });
            } catch (const std::exception& ex) {
                *why = ex.what();
            }
            return why->empty();
        },
        std::move(progress),
        [e, why, done = std::move(done)](bool ok) {
            if (!ok) e->log().write(why->empty() ? "progress store: forgetting failed" : *why);
            if (done) done(ok);
        });
}

bool job_running(Engine& engine) {
    const ProgressService* s = engine.services().find<ProgressService>();
    // Still true for a job whose work has ended, until the next poll() joins it.
    return s && s->job.running();
}

void forget(Engine& engine) {
    ProgressRecorder* r = recorder(engine);
    if (!r) return;
    try {
        // Blocks until the queue is written and any job has let go of the store. A failure is only
        // logged; the caller hears nothing of it.
        r->writer().with_store([&](AnswerStore& store) { store.forget(current_account(engine)); });
    } catch (const std::exception& e) {
        engine.log().write(e.what());
    }
}

}  // namespace quorin::progress
