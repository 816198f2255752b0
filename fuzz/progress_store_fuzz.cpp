// SPDX-License-Identifier: Apache-2.0
// The progress store's opening of a file it finds on disk: whatever the bytes, opening sets the
// file aside or uses it, never crashes, and a store it gives can be read and written.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "progress/store_opening.h"

namespace fs = std::filesystem;

namespace {
// The folder of this run, gone with it.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("quorin-fuzz-progress-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path& dir = scratch.dir;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    quorin::progress::OpenedStore opened = quorin::progress::open_store(file);
    if (!opened.store) {
        if (opened.log.empty()) std::abort();  // a store not opened always says why
        return 0;
    }
    try {
        auto& store = *opened.store;
        (void)store.summary("", 0, 0);
        const std::int64_t before = store.count();
        store.insert(std::vector<quorin::progress::Answer>{{"", "Initialization_1_1_AtoZ", "match", "b", "d", "wrong", 1, 0, 0}});
        if (store.count() != before + 1) std::abort();
        store.for_each("", [](const quorin::progress::Answer&) {});
        store.forget("");
    } catch (const quorin::progress::StoreError&) {
        // A file damaged where the opening check does not read fails later with a clear error.
    }
    return 0;
}
