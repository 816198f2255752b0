// SPDX-License-Identifier: Apache-2.0
#include "progress/csv_export.h"

#include <sstream>

#include "platform/device/date_time.h"
#include "platform/store/atomic_file.h"

namespace quorin::progress {

namespace {
// Turns an account's answers into CSV rows, gathered in memory and handed to an AtomicFile in
// chunks. The commit comes last, once all rows have been passed on.
std::string stamp(std::int64_t at_ms) {
    return format_iso8601_utc(DateTime{unix_epoch_ticks + at_ms * (ticks_per_second / 1000), DateTimeKind::utc});
}

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::int64_t kRowsPerReport = 4096;
}  // namespace

std::string csv_field(const std::string& value) {
    std::string s = value;
    // The mark goes in before the quoting test, so it ends up inside the quotes: =1,2 becomes
    // "'=1,2".
    if (!s.empty() && std::string_view("=+-@\t\r").find(s[0]) != std::string_view::npos) s.insert(0, "'");
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    // Inner quotes are doubled: a"b becomes "a""b".
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string write_csv(AnswerStore& store, const std::string& account, const std::filesystem::path& file,
                      const std::function<void(double)>& progress) {
    AtomicFile out(file);
    std::string chunk = "exercise,family,asked,given,verdict,seconds,time_utc,utc_offset_seconds\n";
    // The count is needed only for the share, so it is skipped when nobody listens.
    const std::int64_t total = progress ? store.count(account) : 0;
    std::int64_t rows = 0;
    std::ostringstream number;
    store.for_each(account, [&](const Answer& a) {
        number.str({});
        number << a.seconds;
        chunk += csv_field(a.exercise) + ',' + csv_field(a.family) + ',' + csv_field(a.asked) + ',' +
                 csv_field(a.given) + ',' + csv_field(a.verdict) + ',' + number.str() + ',' + stamp(a.at_ms) + ',' +
                 std::to_string(a.utc_offset) + '\n';
        if (chunk.size() >= kChunk) {
            out.write(chunk);
            chunk.clear();
        }
        // With 10000 answers this reports 0.4096 and 0.8192; the final 1 comes only after the
        // commit.
        if (progress && ++rows % kRowsPerReport == 0 && total > 0) progress(static_cast<double>(rows) / total);
    });
    if (!out.write(chunk) || !out.commit()) return "progress export: cannot write " + file.filename().string() + ": " + out.error();
    if (progress) progress(1);
    return {};
}

}  // namespace quorin::progress
