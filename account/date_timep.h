// SPDX-License-Identifier: Apache-2.0
#pragma once
// `DateTimep`: at scene start, asks for the microphone, remembers the date of every start with
// a network connection, and after more than 180 days without one sends "logout".
#include <string>

#include "account/account_component.h"
#include "platform/device/date_time.h"

namespace quorin::account {

class DateTimep : public AccountComponent {
public:
    QUORIN_COMPONENT(DateTimep)

    static constexpr int kOfflineDays = 180;

    void on_start() override;
    // The two branches: with a connection, and without one.
    void Net();
    void noNet();
    // Deletes the stored date text.
    void deletall();

    void describe(Members& m) override;

private:
    std::string dateTimeTextNow;
    std::string dateTimeTextBefore;
    DateTime DateTimeNow;
    DateTime DateTimeBefore;
};

}  // namespace quorin::account
