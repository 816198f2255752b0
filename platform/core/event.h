// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/tracked.h"

namespace quorin {

class Engine;

// Failures inside a handler are caught and logged here, so the next handler and the frame go on.
void dispatch_guarded(Engine& engine, const std::string& label, const std::function<void()>& fn);

// A list of handlers the scene binds to an interface event (a button's click, an input field's
// end of edit, ...). Handlers bound to a component are skipped once it is gone.
template <class... Args>
class Event {
public:
    void add(std::function<void(Args...)> fn, std::string label = "handler") {
        slots_.push_back({{}, false, std::move(fn), std::move(label)});
    }
    // Binds a member operation of a component: `click.bind(ctl, &Ctl::OnUpperClick, "OnUpperClick")`.
    template <class C, class M>
    void bind(C& component, M method, std::string label) {
        C* target = &component;
        slots_.push_back({component.token(), true,
                          [target, method](Args... args) { (target->*method)(args...); },
                          std::string(component.type_name()) + "." + label});
    }
    void clear() { slots_.clear(); }
    bool empty() const { return slots_.empty(); }
    std::size_t size() const { return slots_.size(); }

    void dispatch(Engine& engine, Args... args) const {
        auto slots = slots_;  // a handler may rebind or destroy the emitter
        for (const auto& s : slots) {
            if (s.owned && (s.owner.expired() || !*s.owner.lock())) continue;
            dispatch_guarded(engine, s.label, [&] { s.fn(args...); });
        }
    }

private:
    struct Slot {
        std::weak_ptr<Tracked*> owner;
        bool owned;
        std::function<void(Args...)> fn;
        std::string label;
    };
    std::vector<Slot> slots_;
};

}  // namespace quorin

// Binds `component.Method` to `event`, labelled with the operation's name for the log.
#define QUORIN_BIND(event, component, Method) \
    (event).bind((component), &std::remove_reference_t<decltype(component)>::Method, #Method)
