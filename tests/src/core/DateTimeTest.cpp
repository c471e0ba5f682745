/*
 * Covers calendar fields, ISO 8601 text, date arithmetic and Unix time. Local time depends on an
 * offset provider shared by the whole process, which the fixture fixes at nine hours ahead of UTC,
 * so results do not depend on the time zone of the machine.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

using Quor::DateTime;
using Quor::DateTimeKind;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offset is in seconds and ignores the instant it is asked for, so there are no
        // daylight saving changes.
        DateTime::SetLocalOffsetProvider([](std::int64_t) { return 9 * 3600; });
    }
    // Clears the provider so that the fixed offset does not reach other tests.
    void TearDown() override { DateTime::SetLocalOffsetProvider({}); }
};

TEST_F(DateTimeTest, CalendarFieldsFromTicks) {
    DateTime d(2024, 2, 29, 23, 59, 58, 123);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.day(), 29);
    EXPECT_EQ(d.hour(), 23);
    EXPECT_EQ(d.minute(), 59);
    EXPECT_EQ(d.second(), 58);
    EXPECT_EQ(d.millisecond(), 123);
    // January has 31 days, and 31 + 29 = 60, so counting starts at 1.
    EXPECT_EQ(d.dayOfYear(), 60);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2026, 12, 26).dayOfWeek(), 6); // a Saturday
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST_F(DateTimeTest, ParsesIsoForms) {
    struct Case {
        const char* text;
        bool ok;
        DateTimeKind kind;
        int hour;
    };
    // The suffix decides the kind: none leaves it unspecified, Z keeps UTC, and a numeric offset
    // converts to local time. So 09:10 at -01:30 is 10:40 UTC and 19:40 local, hence hour 19.
    const Case cases[] = {
        {"2026-12-26", true, DateTimeKind::Unspecified, 0},
        {"2026-12-26T09:10:06", true, DateTimeKind::Unspecified, 9},
        {"2026-12-26T09:10:06.1234567Z", true, DateTimeKind::Utc, 9},
        {"2026-12-26 09:10Z", true, DateTimeKind::Utc, 9},
        {"2026-12-26T09:10:06+00:00", true, DateTimeKind::Local, 18},
        {"2026-12-26T09:10:06-01:30", true, DateTimeKind::Local, 19},
        {"2026-13-01", false, DateTimeKind::Unspecified, 0},
        {"2026-12-26T25:00", false, DateTimeKind::Unspecified, 0},
        {"2026-12-26T09:10:06Q", false, DateTimeKind::Unspecified, 0},
        {"20261226", false, DateTimeKind::Unspecified, 0},
        {"", false, DateTimeKind::Unspecified, 0},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        // Rejected texts have no value to inspect, so their kind and hour columns are only
        // fillers.
        if (!parsed) continue;
        EXPECT_EQ(parsed->kind(), c.kind) << c.text;
        EXPECT_EQ(parsed->hour(), c.hour) << c.text;
    }
    // The digits are read as a fraction of a second, so a single 5 means 500 milliseconds and not
    // 5.
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-26T09:10:06.5Z")->millisecond(), 500);
}

TEST_F(DateTimeTest, IsoTextRoundTrips) {
    // A tick is 100 nanoseconds: 7 milliseconds are 70000 ticks, and 5 more give the seven digits
    // 0070005.
    DateTime utc = DateTime(2026, 12, 26, 9, 10, 6, 7, DateTimeKind::Utc).AddTicks(5);
    EXPECT_EQ(utc.ToIso8601(), "2026-12-26T09:10:06.0070005Z");
    EXPECT_EQ(DateTime::ParseIso8601(utc.ToIso8601())->ticks(), utc.ticks());
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.ToIso8601(), "2026-12-26T18:10:06.0070005+09:00");
    EXPECT_EQ(DateTime::ParseIso8601(local.ToIso8601())->ticks(), local.ticks());
    EXPECT_EQ(DateTime(2026, 12, 26).ToIso8601(), "2026-12-26T00:00:00.0000000");
}

TEST_F(DateTimeTest, ArithmeticAndUnixConversion) {
    DateTime d(2024, 1, 31, 12, 0, 0, 0, DateTimeKind::Utc);
    // A day missing from the target month is pulled back to its last day: January 31 becomes
    // February 29 in 2024 and February 28 in 2025.
    EXPECT_EQ(d.AddMonths(1).day(), 29);
    EXPECT_EQ(d.AddYears(1).AddMonths(1).day(), 28);
    // Fractions of a day count: noon plus 36 hours is midnight.
    EXPECT_EQ(d.AddDays(1.5).hour(), 0);
    // An amount of 0.4 milliseconds is lost, because seconds are added in whole milliseconds.
    EXPECT_EQ(d.AddSeconds(-0.0004).ticks(), d.ticks());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1700000000123).ToUnixMilliseconds(), 1700000000123);
    // The kind is taken into account, so a local time and its UTC source give the same Unix value
    // although their ticks differ.
    EXPECT_EQ(d.ToLocalTime().ToUnixMilliseconds(), d.ToUnixMilliseconds());
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
    EXPECT_LT(d, d.AddTicks(1));
}
