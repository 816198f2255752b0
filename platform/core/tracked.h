// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <string>

#include "platform/core/engine_error.h"

namespace quorin {

// Base of everything a Ref can point at: it owns a token that goes null when it is destroyed,
// so references held in fields and bound events never dangle.
class Tracked {
public:
    Tracked() : token_(std::make_shared<Tracked*>(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *token_ = nullptr; }
    const std::shared_ptr<Tracked*>& token() const { return token_; }

private:
    std::shared_ptr<Tracked*> token_;
};

// A reference that notices when its target is destroyed. Using a dead or empty reference throws
// EngineError (the engine's "missing reference"); `get()` and `alive()` ask without throwing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : token_(target ? target->token() : nullptr) {}  // NOLINT: implicit on purpose
    Ref(T& target) : token_(target.token()) {}                       // NOLINT

    T* get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T& deref() const {
        T* t = get();
        if (!t) throw EngineError(token_ ? "reference to a removed object" : "reference not set");
        return *t;
    }
    std::shared_ptr<Tracked*> token_;
};

}  // namespace quorin
