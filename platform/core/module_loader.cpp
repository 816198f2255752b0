// SPDX-License-Identifier: Apache-2.0
#include "platform/core/module_loader.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/core/program_files.h"

namespace quorin {

// Locates a module's shared library and takes one entry symbol from it. The module's own variable
// gives the complete path and wins over QUORIN_MODULE_DIR, which gives only the directory;
// program_file decides when neither is set. An empty variable counts as unset.
std::string module_path(const char* env_var, std::string_view file) {
    if (const char* env = std::getenv(env_var); env && *env) return env;
    if (const char* dir = std::getenv("QUORIN_MODULE_DIR"); dir && *dir) return std::string(dir) + "/" + std::string(file);
    return program_file(file, std::string(install_module_dir) + "/" + std::string(file)).string();
}

void* load_module_entry(const std::string& path, const char* entry, std::string_view kind, std::string& error) {
    // RTLD_LOCAL keeps the module's libraries to the module; the handle stays open for the process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // RTLD_NOW makes unresolved functions fail here too, not at their first call. dlerror
        // clears its message when read, so it is called once.
        const char* why = dlerror();  // names the file
        error = "cannot load the " + std::string(kind) + " module: " + (why ? std::string(why) : path);
        return nullptr;
    }
    void* symbol = dlsym(handle, entry);
    if (!symbol) {
        error = "the " + std::string(kind) + " module " + path + " has no " + std::string(kind) + " backend";
        dlclose(handle);
    }
    return symbol;
}

}  // namespace quorin
