#include "progress/progress_recorder.h"

#include <fstream>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_services.h"
#include "platform/fsm/variables.h"
#include "progress/driver_commands.h"

namespace quorin::progress {

namespace fs = std::filesystem;

namespace {
struct ProgressService {
    std::shared_ptr<ProgressRecorder> recorder;
};

struct Now {
    std::int64_t ms;
    std::int32_t offset;
};

Now device_now(Engine& engine) {
    const DateTime utc = device_clock(engine).now_utc();
    return {static_cast<std::int64_t>((utc.ticks - unix_epoch_ticks) / (ticks_per_second / 1000)),
            static_cast<std::int32_t>(utc_offset_seconds(utc))};
}

// A CSV field: quoted when it holds a separator, a quote or a line break; a leading character
// that a spreadsheet would read as a formula is defused.
std::string csv_field(const std::string& v) {
    std::string s = v;
    if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@')) s.insert(0, "'");
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string stamp(std::int64_t at_ms) {
    return format_iso8601_utc(DateTime{unix_epoch_ticks + at_ms * (ticks_per_second / 1000), DateTimeKind::utc});
}
}  // namespace

namespace {
void install_services(Engine& engine, const fs::path& data_dir) {
    ProgressService& service = engine.services().state<ProgressService>();
    try {
        service.recorder = std::make_shared<ProgressRecorder>(std::make_unique<AnswerStore>(data_dir / kStoreFile));
    } catch (const std::exception& e) {
        engine.log().write(std::string(e.what()) + "; progress is not recorded in this run");
    }
}
}  // namespace

Module module(const fs::path& data_dir) {
    return {.name = "progress",
            .install = [data_dir](Engine& e) { install_services(e, data_dir); },
            .systems = {{"progress errors",
                         [](Engine& e) {
                             if (ProgressRecorder* r = recorder(e))
                                 for (const std::string& line : r->writer().take_errors()) e.log().write(line);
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
    if (!r) return;
    const Now now = device_now(engine);
    r->writer().record({current_account(engine), judged.exercise, judged.family, judged.asked, judged.given,
                        judged.verdict, judged.seconds, now.ms, now.offset});
}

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

std::string export_csv(Engine& engine) {
    ProgressRecorder* r = recorder(engine);
    const fs::path dir = engine.services().get<Application>().data_dir();
    if (!r || dir.empty()) {
        engine.log().write("progress export: nothing to export from");
        return {};
    }
    const fs::path file = dir / "progress.csv";
    const fs::path temp = dir / "progress.csv.tmp";
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "exercise,family,asked,given,verdict,seconds,time_utc,utc_offset_seconds\n";
        r->writer().with_store([&](AnswerStore& store) {
            store.for_each(current_account(engine), [&](const Answer& a) {
                out << csv_field(a.exercise) << ',' << csv_field(a.family) << ',' << csv_field(a.asked) << ','
                    << csv_field(a.given) << ',' << a.verdict << ',' << a.seconds << ',' << stamp(a.at_ms) << ','
                    << a.utc_offset << '\n';
            });
        });
        out.close();
        if (!out) throw StoreError("progress export: cannot write " + file.filename().string());
        fs::rename(temp, file);
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(temp, ec);
        engine.log().write(e.what());
        return {};
    }
    return file.string();
}

void forget(Engine& engine) {
    ProgressRecorder* r = recorder(engine);
    if (!r) return;
    try {
        r->writer().with_store([&](AnswerStore& store) { store.forget(current_account(engine)); });
    } catch (const std::exception& e) {
        engine.log().write(e.what());
    }
}

}  // namespace quorin::progress
