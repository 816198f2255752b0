// SPDX-License-Identifier: Apache-2.0
#pragma once
// Parts of the program built as modules (shared objects beside the executable) so that their
// libraries load on first use, not at start. A module exports one C entry that hands out its
// backend, a single instance living in the module for the life of the process:
//
//   extern "C" __attribute__((visibility("default"))) MediaBackend* quorin_ffmpeg_backend();
//   MediaBackend* b = load_module_backend<MediaBackend>(path, "quorin_ffmpeg_backend", "media", error);
//
// Errors read "cannot load the <kind> module: <why>" and "the <kind> module <path> has no <kind>
// backend".
#include <string>
#include <string_view>

namespace quorin {

// Where a module is found: the file named by $<env_var> when set, else `file` in
// $QUORIN_MODULE_DIR when set (tests: the build's modules), else beside the executable, else
// (installed) under <prefix>/lib/quorin-abc.
std::string module_path(const char* env_var, std::string_view file);

// Opens the module and returns what its entry names, or null with `error` (the module is
// closed again then). An open module stays open for the process.
void* load_module_entry(const std::string& path, const char* entry, std::string_view kind, std::string& error);

template <class Backend>
Backend* load_module_backend(const std::string& path, const char* entry, std::string_view kind, std::string& error) {
    void* symbol = load_module_entry(path, entry, kind, error);
    if (!symbol) return nullptr;
    Backend* backend = reinterpret_cast<Backend* (*)()>(symbol)();
    if (!backend) error = "the " + std::string(kind) + " module " + path + " has no " + std::string(kind) + " backend";
    return backend;
}

// A module's backend and why it is missing, loaded once: kept in a function-local static, it is
// loaded on the first call, thread-safe, and a failed load is not retried.
template <class Backend>
struct LoadedModule {
    std::string error;  // why the backend is null (declared first: the load writes it)
    Backend* backend = nullptr;

    LoadedModule(const std::string& path, const char* entry, std::string_view kind)
        : backend(load_module_backend<Backend>(path, entry, kind, error)) {}
};

}  // namespace quorin
