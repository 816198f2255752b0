#pragma once
// The driver commands that reach the state machines, the preferences and the device:
// var, fsm, events, prefs [set|delete], now and network.
namespace quorin {
class Driver;
}

namespace quorin::account {

void add_driver_commands(Driver& driver);

}  // namespace quorin::account
