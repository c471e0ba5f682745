/*
 * Tests a clock that corrects the device time by an offset learned from the server, and the date
 * helpers built on it. Day and weekday limits follow Japan time, which is UTC plus nine hours, so
 * a new day begins at 15:00 UTC. The fixture replaces the device clock with a field, and tests
 * move time by assigning to that field.
 */
#include "core/QuorDateTime.h"

#include "core/ProcessState.h"
#include <gtest/gtest.h>

using Quor::DateTime;
using Quor::DateTimeKind;
using Quor::DateTimeUtility;
using Quor::QuorDateTime;
using Quor::TimeSpan;
using namespace std::chrono_literals;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

class QuorDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function reads _device at each call, so a later assignment takes effect at once. It
        // captures the fixture and must not be called after the fixture is gone.
        QuorDateTime::SetDeviceClock([this] { return _device; });
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    DateTime _device = Utc(2024, 3, 10, 12, 0, 0);
};

} // namespace

TEST_F(QuorDateTimeTest, ServerTimeSetsTheOffset) {
    EXPECT_EQ(QuorDateTime::UtcNow(), _device);

    QuorDateTime::SetStandardTime(_device.AddSeconds(90));
    EXPECT_EQ(QuorDateTime::UtcNow(), _device.AddSeconds(90));
    EXPECT_EQ(QuorDateTime::JstNow(), _device.AddHours(9).AddSeconds(90));
    EXPECT_EQ(QuorDateTime::diffToStandard(), TimeSpan(90s));

    // The offset follows the device clock as it moves on, and a header parsed from the server
    // replaces it, also when it sets the clock back.
    _device = _device.AddSeconds(30);
    // The device moved 30 seconds and so did the result: the stored value is a difference, not a
    // fixed server time.
    EXPECT_EQ(QuorDateTime::UtcNow(), _device.AddSeconds(90));
    auto header = QuorDateTime::ParseRfc1123("Sun, 10 Mar 2024 11:00:30 GMT");
    ASSERT_TRUE(header);
    // The device stands at 12:00:30, so this header makes the offset minus one hour.
    QuorDateTime::SetStandardTime(*header);
    EXPECT_EQ(QuorDateTime::UtcNow(), Utc(2024, 3, 10, 11, 0, 30));

    QuorDateTime::SetStandardTime(std::int64_t{1710072000}); // 2024-03-10T12:00:00Z in unix seconds
    EXPECT_EQ(QuorDateTime::UtcNow(), Utc(2024, 3, 10, 12, 0, 0));
}

TEST_F(QuorDateTimeTest, Rfc1123Parsing) {
    EXPECT_EQ(QuorDateTime::ParseRfc1123("Sun, 10 Mar 2024 14:59:59 GMT"), Utc(2024, 3, 10, 14, 59, 59));
    // Besides the wrong formats, these include a weekday that does not match the date (10 March
    // 2024 was a Sunday), a day that February does not have, and a zone other than GMT.
    for (std::string_view bad :
         {"", "Mon, 10 Mar 2024 14:59:59 GMT", "Sun, 10 Mar 2024 14:59:59 PST", "Sun, 31 Feb 2024 00:00:00 GMT",
          "2024-03-10T14:59:59Z", "Sun, 10 Mar 24 14:59:59 GMT"}) {
        EXPECT_FALSE(QuorDateTime::ParseRfc1123(bad)) << bad;
    }
}

TEST_F(QuorDateTimeTest, JstDayBoundaries) {
    // Gives the next Japanese midnight in UTC. One second before 15:00 it is that same 15:00, but
    // at exactly 15:00 the new day has begun and the answer is a day later.
    EXPECT_EQ(QuorDateTime::GetAcrossDateTime(Utc(2024, 3, 10, 14, 59, 59)), Utc(2024, 3, 10, 15));
    EXPECT_EQ(QuorDateTime::GetAcrossDateTime(Utc(2024, 3, 10, 15)), Utc(2024, 3, 11, 15));
    EXPECT_EQ(QuorDateTime::GetJstMidnightAsUtc(Utc(2024, 3, 10, 16)), Utc(2024, 3, 10, 15));
    EXPECT_FALSE(QuorDateTime::IsSameDay(Utc(2024, 3, 10, 14), Utc(2024, 3, 10, 16)));
    EXPECT_TRUE(QuorDateTime::IsSameDay(Utc(2024, 3, 10, 16), Utc(2024, 3, 11, 14)));
    // 14:00 UTC is 23:00 on 31 March in Japan, while 16:00 UTC is already 01:00 on 1 April.
    EXPECT_FALSE(QuorDateTime::IsSameMonth(Utc(2024, 3, 31, 14), Utc(2024, 3, 31, 16)));
    EXPECT_TRUE(QuorDateTime::CheckAcrossDate(Utc(2024, 3, 9, 14, 59, 59))); // JST 23:59:59 of the day before
    EXPECT_FALSE(QuorDateTime::CheckAcrossDate(Utc(2024, 3, 9, 15)));        // JST midnight of today
    EXPECT_EQ(QuorDateTime::ParseHMSOnJst(DateTime(2024, 3, 10, 20, 0, 0), "9:30:00"), Utc(2024, 3, 10, 0, 30));
    // The time is read on the Japanese clock although the date is given in UTC: the expected 17:15
    // UTC is 02:15 in Japan.
    EXPECT_EQ(QuorDateTime::ParseHMSOnUtc(Utc(2024, 3, 10, 16), "1.02:15"), Utc(2024, 3, 10, 17, 15));
    EXPECT_THROW(QuorDateTime::ParseHMSOnJst(_device, "25:00:00"), std::invalid_argument);
    EXPECT_THROW(QuorDateTime::ParseHMSOnJst(_device, "noon"), std::invalid_argument);
}

TEST_F(QuorDateTimeTest, WeekdayMasks) {
    _device = Utc(2024, 3, 9, 16); // JST Sunday 01:00, UTC still Saturday
    // The masks hold one bit a weekday from Sunday as 1 to Saturday as 64. At this moment the two
    // clocks disagree, so they give different bits.
    EXPECT_EQ(QuorDateTime::GetNowWeekInJst(), 1);
    EXPECT_EQ(QuorDateTime::GetNowWeek(), 64);
    // An empty mask also counts as today.
    EXPECT_TRUE(QuorDateTime::IsToday(0));
    EXPECT_TRUE(QuorDateTime::IsToday(1 + 64));
    _device = Utc(2024, 3, 11, 3); // JST Monday
    EXPECT_FALSE(QuorDateTime::IsToday(1 + 64));
    EXPECT_EQ(QuorDateTime::GetDayOfWeekInJst(Utc(2024, 3, 11, 3)), 2);
}

TEST_F(QuorDateTimeTest, RemainingAndElapsedSpans) {
    // A remainder under a minute is raised to a full minute, so a timer does not show zero while
    // time is left. A moment already past gives zero.
    EXPECT_EQ(QuorDateTime::GetRemainingTime(_device.AddSeconds(30)), TimeSpan(1min));
    EXPECT_EQ(QuorDateTime::GetRemainingTime(_device.AddSeconds(-5)), TimeSpan::zero());
    EXPECT_EQ(QuorDateTime::GetRemainingTime(_device.AddHours(2)), TimeSpan(2h));
    // A start five seconds in the future still gives the one-minute minimum, not a negative span.
    EXPECT_EQ(QuorDateTime::GetElapsedTime(_device.AddSeconds(5)), TimeSpan(1min));
    EXPECT_EQ(QuorDateTime::GetElapsedTime(_device.AddHours(-3)), TimeSpan(3h));
    EXPECT_EQ(QuorDateTime::ToEpoch(QuorDateTime::FromEpoch(-1)), -1);
    // A tick is 100 ns, so five million ticks are half a second.
    EXPECT_EQ(QuorDateTime::ToEpoch(DateTime(DateTime::UnixEpochTicks - 5'000'000)), 0); // -0.5 s truncates toward zero
    // -119 / 60 also truncates toward zero; rounding down would give -2.
    EXPECT_EQ(QuorDateTime::SecondsToMinutes(-119), -1);
}

TEST_F(QuorDateTimeTest, RemainingTimeTexts) {
    const DateTime jstNow = QuorDateTime::JstNow();
    struct Case {
        TimeSpan ahead;
        const char* text;
    };
    // Only the largest unit is shown and the rest is dropped: 27 hours read as one day. Seconds
    // are the exception: 45 of them are raised to one minute.
    for (const Case& c : {Case{27h, "あと1日"}, Case{3h + 20min, "あと3時間"}, Case{45s, "あと1分"},
                          Case{59min, "あと59分"}, Case{-1s, "終了"}}) {
        EXPECT_EQ(DateTimeUtility::GetRemainingTimeString(jstNow.AddTicks(c.ahead.count())), c.text);
    }
    EXPECT_TRUE(DateTimeUtility::IsExpiration(jstNow.AddSeconds(-1)));
    EXPECT_EQ(DateTimeUtility::GetString(DateTime(2024, 3, 5)), "2024年03月05日");
}
