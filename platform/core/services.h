// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace quorin {

// The readable name of a type ("quorin::Preferences"), for error and log lines.
std::string type_name(const std::type_info& type);

// Engine-wide services by type (audio, preferences, state-machine globals, device, ...), so that
// the upper layers plug into the engine without the core knowing them. A service is installed
// once, by the module that owns it (its install function, called by the app or by a test);
// reaching one that is not installed is an error naming it, never a blank stand-in.
class Services {
public:
    template <class T>
    T* find() const {
        auto it = map_.find(typeid(T));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The installed service; throws EngineError naming T when there is none.
    template <class T>
    T& get() const {
        if (T* t = find<T>()) return *t;
        missing(typeid(T));
    }
    template <class T>
    T& set(std::shared_ptr<T> service) {
        T& ref = *service;
        map_[typeid(T)] = std::move(service);
        return ref;
    }
    // Per-engine state that one module keeps for itself behind its own accessor (the overlap
    // list, the global variables, ...): made empty on first use. Never for a service that is
    // installed with a configuration or a double.
    template <class T>
    T& state() {
        if (T* t = find<T>()) return *t;
        return set(std::make_shared<T>());
    }

private:
    [[noreturn]] static void missing(const std::type_info& type);
    std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace quorin
