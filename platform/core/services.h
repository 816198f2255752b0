#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace quorin {

// Engine-wide services by type (audio, preferences, state-machine globals, device, ...), so that
// the upper layers plug into the engine without the core knowing them.
class Services {
public:
    template <class T>
    T* find() const {
        auto it = map_.find(typeid(T));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& get() {
        if (T* t = find<T>()) return *t;
        auto p = std::make_shared<T>();
        T& ref = *p;
        map_[typeid(T)] = std::move(p);
        return ref;
    }
    template <class T>
    void set(std::shared_ptr<T> service) { map_[typeid(T)] = std::move(service); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace quorin
