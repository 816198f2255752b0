// SPDX-License-Identifier: Apache-2.0
// The start-up checks and the small helpers of the login and profile screens, on a fixed
// device clock, time zone and date-text locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "account/account_services.h"
#include "account/date_timep.h"
#include "account/md5.h"
#include "account/start_time.h"
#include "account/test_label.h"
#include "account/timestamp.h"
#include "account/yyyymmdd.h"
#include "platform/device/date_text.h"
#include "platform/device/device_clock.h"
#include "platform/device/network.h"
#include "platform/device/permissions.h"
#include "tests/account/account_world.h"
#include "tests/platform/device/tz_guard.h"

namespace quorin::testing_account {
namespace {

using testing_device::TzGuard;

// Dereferences the parse result unchecked, so pass only literals known to be valid.
DateTime at(const char* iso) { return *parse_iso8601_utc(iso); }

// Builds a scene whose object carries one `T` wired to the state machine, so that the events it
// sends can be read from the event log. `T` needs an `fsm` member; tests that set other fields, or
// whose component gets no state machine, write their own builder.
template <class T>
AccountWorld::Builder with() {
    return [](Scene&, SceneObject& a, StateMachine& m) { a.add<T>().fsm = m; };
}

// Loads the scene with the device clock at `now` and returns the events of its start.
std::vector<std::string> start(AccountWorld& w, DateTime now) {
    // The clock must be set before the load, because the checks read it while the scene starts.
    // Taking the events afterwards also empties the log, so a second `start` on the same world
    // returns just its own.
    device_clock(w.engine()).set_now(now.ticks);
    EXPECT_TRUE(w.harness().load("test"));
    return names(fsm_event_log(w.engine()).take());
}

const std::int64_t kDay = ticks_per_day;
const std::int64_t kHour = ticks_per_hour;
const std::int64_t kMinute = ticks_per_minute;

// The limit itself still counts as trusted: 90 days gives `Correct` and one minute more gives
// `Token`. A login time in the future, as after setting the clock back, has a negative age and so
// passes too.
TEST(StartTimeCheck, CnEditionTrustsALoginOfAtMostNinetyDays) {
    TzGuard tz("UTC0");
    const DateTime now = at("2024-06-01T12:00:00Z");
    struct Case {
        const char* name;
        std::int64_t age;  // ticks before now; negative: in the future
        const char* event;
    };
    const Case cases[] = {
        {"89 days 23 hours", 89 * kDay + 23 * kHour, "Correct"},
        {"exactly 90 days", 90 * kDay, "Correct"},
        {"90 days 1 minute", 90 * kDay + kMinute, "Token"},
        {"a year", 365 * kDay, "Token"},
        {"just now", 0, "Correct"},
        {"in the future", -30 * kDay, "Correct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountWorld w(with<account::StartTime>(), short_limits(), false);
        w.prefs().set_text("StartTime", std::to_string(to_packed(now.plus_ticks(-c.age))));
        EXPECT_EQ(start(w, now), std::vector<std::string>{c.event});
        // The check must not renew the stored time. If it did, each start would begin another 90
        // days and the login would never run out.
        EXPECT_EQ(w.prefs().get_text("StartTime"), std::to_string(to_packed(now.plus_ticks(-c.age))));
        EXPECT_FALSE(w.prefs().has("SaveAccount"));
    }
}

TEST(StartTimeCheck, LogsTheTwoTimesAndTheDifference) {
    TzGuard tz("UTC0");
    AccountWorld w(with<account::StartTime>(), short_limits(), false);
    w.prefs().set_text("StartTime", "5250082658427387904");  // 2024-01-01 00:00:00 UTC
    // Reading the log empties it. This call drops what was logged while the world was built, so
    // the comparison below sees the start alone.
    w.log();
    EXPECT_EQ(start(w, at("2024-03-30T23:00:00Z")), std::vector<std::string>{"Correct"});
    // The difference is in minutes: 89 days and 23 hours are 89 * 1440 + 23 * 60 = 129540, just
    // under the 129600 that make 90 days.
    const std::vector<std::string> expected = {"上次登錄時間01/01/2024 00:00:00", "這次登錄時間03/30/2024 23:00:00",
                                               "時間差129540", "時間未超過"};
    EXPECT_EQ(w.log(), expected);
}

// The stored login is one minute old and would pass in the CN edition, so `Token` here comes from
// the edition alone.
TEST(StartTimeCheck, TwEditionAlwaysAsksAndLogsNothing) {
    AccountWorld w(with<account::StartTime>(), short_limits(), true);
    w.prefs().set_text("StartTime", "5250082658427387904");
    w.log();
    EXPECT_EQ(start(w, at("2024-01-01T00:01:00Z")), std::vector<std::string>{"Token"});
    EXPECT_TRUE(w.log().empty());
}

TEST(StartTimeCheck, MissingOrUnreadableStartTimeAsksTheService) {
    struct Case {
        const char* name;
        std::function<void(Preferences&)> store;
    };
    // Being a number is not enough: the fourth value is 2^62 - 1, which parses as an integer but
    // lies past the last date that can be represented. A value of the wrong stored type counts as
    // unreadable as well.
    const Case cases[] = {
        {"absent", [](Preferences&) {}},
        {"not a number", [](Preferences& p) { p.set_text("StartTime", "yesterday"); }},
        {"empty", [](Preferences& p) { p.set_text("StartTime", ""); }},
        {"beyond 9999", [](Preferences& p) { p.set_text("StartTime", "4611686018427387903"); }},
        {"stored as an integer", [](Preferences& p) { p.set_int("StartTime", 5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountWorld w(with<account::StartTime>(), short_limits(), false);
        c.store(w.prefs());
        const auto before = w.prefs().entries();
        EXPECT_EQ(start(w, at("2024-01-01T00:00:00Z")), std::vector<std::string>{"Token"});
        // An unreadable value is left in place, neither repaired nor erased; the answer is simply
        // to ask the service.
        EXPECT_EQ(w.prefs().entries(), before);
    }
}

TEST(StartTimeCheck, DamagedPreferencesFileStillLetsTheStartGoOn) {
    // A file cut off inside a string, bytes that are not JSON, and an empty file. Each must act
    // like a missing `StartTime` and not stop the start.
    const char* damaged[] = {"{\"prefs\":{\"StartTime\":\"52500826", "\x01\x02garbage\xff", ""};
    for (const char* contents : damaged) {
        // The callback receives the data folder and plants the file there before the preferences
        // are read. The stream is a temporary, so it is flushed and closed by the end of its
        // statement.
        AccountWorld w(with<account::StartTime>(), short_limits(), false, [contents](const std::filesystem::path& d) {
            std::ofstream(d / "prefs.json", std::ios::binary) << contents;
        });
        EXPECT_EQ(start(w, at("2024-01-01T00:00:00Z")), std::vector<std::string>{"Token"});
    }
}

// DateTimep, offline, with the text of the last online start this long ago.
struct OfflineCase {
    const char* name;
    // Ticks before now; a negative value puts the stored date in the future.
    std::int64_t ago;
    bool logout;
    // The count of whole days expected in the log, where a part of a day is dropped: 180 days and
    // 23 hours are logged as 180.
    std::int64_t days;
};

// Because whole days are compared, the logout comes at 181 days and not at the first moment past
// 180. UTC is set so that no daylight saving change can shift the local times by an hour and with
// them the count.
TEST(OfflineAge, MoreThan180WholeDaysSendsLogoutAndForgetsTheDate) {
    TzGuard tz("UTC0");
    const DateTime now = at("2024-12-31T10:00:00Z");
    const OfflineCase cases[] = {
        {"180 days", 180 * kDay, false, 180},
        {"180 days 23 hours", 180 * kDay + 23 * kHour, false, 180},
        {"181 days", 181 * kDay, true, 181},
        {"a day ahead (clock set back)", -kDay, false, -1},
        {"same moment", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountWorld w(with<account::DateTimep>());
        network_status(w.engine()).set_override(NetworkReachability::none);
        // Written with the engine's own date format, so the test follows the locale of the device.
        // That text has no fractions of a second, and these times have none to lose.
        const std::string stored = date_text_format(w.engine()).format(now.plus_ticks(-c.ago));
        w.prefs().set_text("KeydateTimeText", stored);
        w.log();
        EXPECT_EQ(start(w, now), c.logout ? std::vector<std::string>{"logout"} : std::vector<std::string>{});
        EXPECT_EQ(w.log(), std::vector<std::string>{"dayCount: " + std::to_string(c.days)});
        EXPECT_EQ(w.prefs().has("KeydateTimeText"), !c.logout);
        if (c.logout) {
            // A second `Preferences` on the same folder reads the file, which proves that the
            // removal was written out and not just made in memory.
            EXPECT_FALSE(Preferences(w.data_dir()).has("KeydateTimeText"));  // saved
            // With the date gone, the next start has nothing to count from and must not send
            // `logout` again.
            EXPECT_EQ(start(w, now), std::vector<std::string>{});
            EXPECT_EQ(w.log(), std::vector<std::string>{"np"});
        }
    }
}

TEST(OfflineAge, AStartWithAConnectionRemembersItsDate) {
    // POSIX zone names count westward, so `CST-8` is eight hours ahead of UTC and 07:08:09Z is
    // stored as 15:08:09.
    TzGuard tz("CST-8");
    for (auto net : {NetworkReachability::local_network, NetworkReachability::mobile_data}) {
        AccountWorld w(with<account::DateTimep>());
        network_status(w.engine()).set_override(net);
        // This date is over four years old, yet no `logout` comes: with a connection the days are
        // not counted and the text is overwritten. Wi-Fi and mobile data are treated alike.
        w.prefs().set_text("KeydateTimeText", "01/01/2020 00:00:00");
        EXPECT_EQ(start(w, at("2024-05-06T07:08:09Z")), std::vector<std::string>{});
        EXPECT_EQ(w.prefs().get_text("KeydateTimeText"), "05/06/2024 15:08:09");  // local time
        EXPECT_EQ(Preferences(w.data_dir()).get_text("KeydateTimeText"), "05/06/2024 15:08:09");
    }
}

TEST(OfflineAge, NoStoredDateOrAnUnreadableOneSendsNothing) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* log;
    };
    // Absent and empty text give the same short log line, while unreadable text gets its own. The
    // stored value stays as it was in each case, since only the logout removes it.
    const Case cases[] = {
        {nullptr, "np"},
        {"", "np"},
        {"31.12.2023 um 10 Uhr", "KeydateTimeText cannot be read as a date; offline days not counted"},
    };
    for (const auto& c : cases) {
        AccountWorld w(with<account::DateTimep>());
        network_status(w.engine()).set_override(NetworkReachability::none);
        if (c.stored) w.prefs().set_text("KeydateTimeText", c.stored);
        w.log();
        EXPECT_EQ(start(w, at("2024-12-31T10:00:00Z")), std::vector<std::string>{});
        EXPECT_EQ(w.log(), std::vector<std::string>{c.log});
        EXPECT_EQ(w.prefs().has("KeydateTimeText"), c.stored != nullptr);
    }
}

// The second start must not ask again, so the list of requests still has a single entry after
// both.
TEST(OfflineAge, AsksForTheMicrophoneOnce) {
    AccountWorld w(with<account::DateTimep>());
    start(w, at("2024-01-01T00:00:00Z"));
    start(w, at("2024-01-01T00:00:00Z"));
    EXPECT_EQ(permissions(w.engine()).requested(),
              std::vector<std::string>{std::string(microphone_permission)});
    EXPECT_TRUE(permissions(w.engine()).has(microphone_permission));
}

TEST(Md5Digest, LowercaseHexOfTheUtf8Bytes) {
    struct Case {
        const char* input;
        const char* digest;
    };
    // A null digest means that only the form is checked: 32 lowercase hex digits, for input
    // outside ASCII.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"帳號", nullptr},
    };
    account::md5 m;
    for (const auto& c : cases) {
        m.inputURL = c.input;
        m.Begin();
        const std::string first = m.hashURL;
        // Hashing the same input again must give the same digest, so nothing of the first run may
        // be left in the object.
        m.Begin();
        EXPECT_EQ(m.hashURL, first);
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        if (c.digest) {
            EXPECT_EQ(first, c.digest);
        }
    }
    const account::md5::Hasher h;
    // The comparison ignores letter case. A different input and a digest that lacks its last digit
    // are both refused.
    EXPECT_TRUE(account::md5::VerifyMD5Hash(h, "abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(account::md5::VerifyMD5Hash(h, "abd", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(account::md5::VerifyMD5Hash(h, "abc", "900150983cd24fb0d6963f7d28e17f7"));
}

// Zero is 08:00 on 1 January 1970 on the wall clock, so midnight that day is -8 * 3600 = -28800.
// Halves go to the even neighbour: 1.5 and 2.5 both give 2, 0.5 and -0.5 give 0, and -1.5 gives
// -2. One tick above a half already rounds up. Past the largest 32-bit value the result stays at
// that maximum and does not wrap to a negative number.
TEST(TimeStamp, SecondsSinceEightOClockRoundedHalfToEven) {
    struct Case {
        const char* wall;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {"1970-01-01T08:00:00Z", 0},          {"1970-01-01T08:00:01.5Z", 2},
        {"1970-01-01T08:00:02.5Z", 2},        {"1970-01-01T08:00:00.5Z", 0},
        {"1970-01-01T08:00:00.5000001Z", 1},  {"1970-01-01T07:59:59.5Z", 0},
        {"1970-01-01T07:59:58.5Z", -2},       {"1970-01-01T00:00:00Z", -28800},
        {"2024-01-01T00:00:00Z", 1704038400}, {"2038-01-19T11:14:07Z", std::numeric_limits<std::int32_t>::max()},
        {"2038-01-19T11:14:08Z", std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall);
        // Wall-clock values: the kind does not matter.
        const DateTime t = at(c.wall);
        EXPECT_EQ(account::timestamp::GetTimeStamp(t), c.seconds);
        // The same ticks marked as local must give the same result, which shows that no zone
        // conversion takes place.
        EXPECT_EQ(account::timestamp::GetTimeStamp({t.ticks, DateTimeKind::local}), c.seconds);
    }
}

TEST(TimeStamp, GetDateTimeOfTextAndNumberAgree) {
    TzGuard tz("CST-8");
    const DateTime one = account::timestamp::GetDateTime(1);
    const std::optional<DateTime> text_one = account::timestamp::GetDateTime(std::string("1"));
    ASSERT_TRUE(text_one);
    EXPECT_EQ(*text_one, one);
    EXPECT_EQ(one.civil(), (CivilTime{1970, 1, 1, 8, 0, 1, 0}));  // the local epoch is 08:00 here
    EXPECT_EQ(account::timestamp::GetDateTime(-60).civil(), (CivilTime{1970, 1, 1, 7, 59, 0, 0}));
    // Text that is not a whole number, or a number too large, gives no value, so callers of the
    // text form must test the result.
    EXPECT_FALSE(account::timestamp::GetDateTime(std::string("abc")));
    EXPECT_FALSE(account::timestamp::GetDateTime(std::string("1.5")));
    EXPECT_FALSE(account::timestamp::GetDateTime(std::string("99999999999999")));
}

TEST(TimeStamp, StampTakesTheLocalTimeAndLogsItOnATwelveHourClock) {
    TzGuard tz("UTC0");
    AccountWorld w([](Scene&, SceneObject& a, StateMachine&) { a.add<account::timestamp>(); });
    start(w, at("2024-01-01T13:05:09Z"));
    w.log();
    w.get<account::timestamp>().stamp();
    // 1704114309 is 13:05:09 UTC in Unix seconds, and 28800 is taken off because counting begins
    // at 08:00. The log prints the hour as 01 with no morning or afternoon mark, so 13:05:09 and
    // 01:05:09 would read the same there.
    EXPECT_EQ(w.get<account::timestamp>().mtimestamp, 1704114309 - 28800);
    EXPECT_EQ(w.log(), std::vector<std::string>{"获取当前时间的时间戳 = 2024-01-01 01:05:09 -> 1704085509"});
}

TEST(DateCheck, JudgeSendsCorrectForReadableDatesOnly) {
    struct Case {
        const char* text;
        const char* event;
    };
    // The whole text must form a real date: 30 February, a trailing letter, and a day in the
    // month's place (20/05) are all wrong. Empty text is wrong too, although the profile screen
    // does send an empty birthday.
    const Case cases[] = {
        {"2018/05/20", "correct"}, {"2018-05-20", "correct"},        {"05/20/2018 10:00:00", "correct"},
        {"2018/02/30", "wrong"},   {"", "wrong"},                    {"abc", "wrong"},
        {"2018/05/20x", "wrong"},  {"20/05/2018 10:00:00", "wrong"},
    };
    AccountWorld w(with<account::yyyymmdd>());
    // This start also clears the event log, so each round of the loop sees just the one event its
    // own `Judge` call sent.
    start(w, at("2024-01-01T00:00:00Z"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.get<account::yyyymmdd>().strDate = c.text;
        w.get<account::yyyymmdd>().Judge();
        EXPECT_EQ(names(fsm_event_log(w.engine()).take()), std::vector<std::string>{c.event});
    }
}

TEST(DeviceLabel, ShowsTheIdentifierAndTheAccount) {
    AccountWorld w([](Scene&, SceneObject& a, StateMachine& m) {
        auto& t = a.add<account::test>();
        t.fsm = m;
        t.ownaccount = "demo";
    });
    w.log();
    start(w, at("2024-01-01T00:00:00Z"));
    const std::string id = device_identifier(w.engine());
    EXPECT_EQ(id.size(), 32u);
    // The label text goes into a screen variable and has no separator between the identifier and
    // the account. The profile screen shows the same form in its `Info` text.
    EXPECT_EQ(w.screen().variables().get_text("LogString"), "ID:" + id + "帳號:demo");
    EXPECT_EQ(w.log(), std::vector<std::string>{id});
}


// An unset or empty identifier is accepted silently. One that is set must have 13 characters with
// its letters in lowercase: 12 or 14 characters, or capitals, bring the warning.
TEST(ClientIdentifierCheck, WarnsOnlyOfASetIdentifierTheServiceWouldRefuse) {
    const struct {
        const char* id;  // nullptr: unset
        bool warns;
    } cases[] = {{nullptr, false},         {"", false},           {"0123456789abc", false},
                 {"0123456789ab", true},   {"0123456789abcd", true}, {"0123456789ABC", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id ? c.id : "(unset)");
        EnvGuard env;
        // Setting the variable through the guard first makes the guard aware of it, so the bare
        // `unsetenv` below is undone as well when the guard goes out of scope.
        env.set("QUORIN_CLIENT_ID", "");
        if (c.id) env.set("QUORIN_CLIENT_ID", c.id);
        else ::unsetenv("QUORIN_CLIENT_ID");
        AccountWorld w(with<account::StartTime>(), short_limits(), false);
        bool warned = false;
        // No scene is started here: the warning is already in the log once the world is built, so
        // the environment has to be ready before that line.
        for (const auto& line : w.log()) warned = warned || line.find("QUORIN_CLIENT_ID") != std::string::npos;
        EXPECT_EQ(warned, c.warns);
    }
}

}  // namespace
}  // namespace quorin::testing_account
