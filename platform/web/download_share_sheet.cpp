// SPDX-License-Identifier: Apache-2.0
// The share sheet in the browser build: each file is handed to the browser as a download (a
// screenshot lands in the Downloads folder, or the tablet's save dialog opens). The browser's
// share sheet (navigator.share) needs a user gesture on the page's own button, which a frame of
// the app is not.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/media/share_sheet.h"

namespace quorin {

namespace {

// A recording the browser wrote as WebM keeps its saved name in the app, but is handed out
// under the name its contents have, so that the tablet's player opens it.
bool is_webm(const std::string& data) { return data.rfind("\x1a\x45\xdf\xa3", 0) == 0; }

std::string type_of(const std::filesystem::path& file, const std::string& data, const std::string& given) {
    if (!given.empty()) return given;
    if (is_webm(data)) return "video/webm";
    const std::string ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(std::string opener) : opener_(std::move(opener)) {}

bool DesktopShareSheet::share(const std::vector<std::string>& files, const std::string& mime_type) {
    error_.clear();
    if (files.empty()) {
        error_ = "nothing to share";
        return false;
    }
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::error_code ec;
        if (!in || !std::filesystem::is_regular_file(file, ec)) {
            error_ = "cannot share " + file + ": no such file";
            return false;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string data = std::move(bytes).str();
        std::filesystem::path name = std::filesystem::path(file).filename();
        if (is_webm(data)) name.replace_extension(".webm");
        const std::string type = type_of(file, data, mime_type);
        MAIN_THREAD_EM_ASM(
            {
                const bytes = HEAPU8.slice($0, $0 + $1);
                const url = URL.createObjectURL(new Blob([bytes], {type : UTF8ToString($3)}));
                const a = document.createElement('a');
                a.href = url;
                a.download = UTF8ToString($2);
                document.body.appendChild(a);
                a.click();
                a.remove();
                setTimeout(() => URL.revokeObjectURL(url), 60000);
            },
            data.data(), data.size(), name.string().c_str(), type.c_str());
    }
    return true;
}

}  // namespace quorin
