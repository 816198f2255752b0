// SPDX-License-Identifier: Apache-2.0
#pragma once
// The composition root's vocabulary: a module installs its services, names the frame systems it
// adds (run in list order, after the routines) and the driver commands it answers. One list of
// modules starts an engine; nothing is added to the frame after that.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

class Engine;

struct FrameSystem {
    std::string name;
    std::function<void(Engine&)> run;
};

// A command of the automation driver that a module answers. The handler returns the answer's
// fields as a JSON object text ("" for none) and throws for an error answer; the driver adds "ok".
struct ModuleCommand {
    using Args = std::vector<std::string>;
    std::string name;
    int min_args = 0;  // arguments after the command word
    int max_args = 0;  // -1: any number
    std::function<std::string(Engine&, const Args&)> run;
};

struct Module {
    std::string name;
    std::function<void(Engine&)> install = {};
    std::vector<FrameSystem> systems = {};
    std::vector<ModuleCommand> commands = {};
};

using ModuleList = std::vector<Module>;

// The list without the named entries (a test that does not want them).
ModuleList without(ModuleList list, std::initializer_list<std::string_view> names);
// The list with the entry of the same name replaced by `double_` (or `double_` added at the end
// when there is none), so that a test swaps a piece without changing the order.
ModuleList with(ModuleList list, Module double_);

}  // namespace quorin
