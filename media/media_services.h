// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the media components share across scenes: the share sheet, the clock that stamps a
// recording's inputs, and where saved files go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/module.h"
#include "platform/media/share_sheet.h"

namespace quorin {
class Engine;
}

namespace quorin::media {

struct MediaServices {
    std::shared_ptr<ShareSheet> share_sheet = std::make_shared<RecordingShareSheet>();
    // Nanoseconds of a steady real-time clock; a recording keeps its value at the start as 0.
    // Tests put the loop's virtual clock here.
    std::function<std::int64_t()> clock_ns;
    // Encoders that fall behind make the main loop wait instead of dropping frames (tests).
    bool block_when_behind = false;
};

MediaServices& media_services(Engine& engine);

// The window app offers files with the desktop's handler; headless runs keep the recording
// double, whose requests the driver's `shares` command shows (the files offered since the
// last call).
Module module(bool desktop_share);

// The persistent data directory followed by "/" and the name, as the saved files are named.
// Empty (and a log line) when the app has no data directory.
std::string data_file(Engine& engine, const std::string& name);

// Offers one file through the share sheet (no MIME type); a refusal is logged.
void share_file(Engine& engine, const std::string& path);

}  // namespace quorin::media
