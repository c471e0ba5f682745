#pragma once
// The app's clock: device time corrected by the server's, with Japan Standard Time helpers.
// The HTTP date filter sets the correction from each response's server time.

#include "core/DateTime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quor {

// A span in 100 ns ticks, the unit of DateTime.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class QuorDateTime {
public:
    static constexpr int JST_TIME_DIFFERENCE = 9;
    static constexpr int ONE_MINUTES_SECONDS = 60;
    static constexpr TimeSpan ONE_MINUTES_TIME_SPAN = std::chrono::minutes(1);

    // Server UTC minus device UTC from here on.
    static void SetStandardTime(DateTime utcTime);
    // Seconds since 1970-01-01 UTC (the name of the caller's value says JST; it is not).
    static void SetStandardTime(std::int64_t jstEpoch);
    static TimeSpan diffToStandard();

    static DateTime UtcNow();
    static DateTime JstNow();
    static DateTime LocalNow();
    static DateTime DeviceNow();

    static DateTime Null() { return DateTime(0); }
    static bool IsNullDate(DateTime test) { return test.ticks() == 0; }
    static DateTime FromEpoch(std::int64_t epochtime);
    static std::int64_t ToEpoch(DateTime dateTime);

    static DateTime ConvertJst(DateTime utcTime);
    static DateTime ConvertTimeLocal(DateTime utcTime);
    static DateTime ConvertTimeLocalToUTC(DateTime localTime);

    // Weekday bits: Sunday 1, Monday 2, ... Saturday 64; a mask of 0 means every day.
    static int GetDayOfWeekInJst(DateTime utc);
    static int GetNowWeek();
    static int GetNowWeekInJst();
    static bool IsToday(int weekday);

    static TimeSpan GetRemainingTime(DateTime utcTime);
    static TimeSpan GetRemainingTime(TimeSpan span);
    static TimeSpan GetElapsedTime(DateTime utcTime);
    static TimeSpan GetElapsedTime(TimeSpan span);

    static DateTime GetAcrossDateTime();
    static DateTime GetAcrossDateTime(DateTime utc);
    static TimeSpan GetRemainingTimeUntilAcrossDate();
    static DateTime GetJstMidnightAsUtc(DateTime utc);
    static DateTime GetLocalAtFromJSTInMeridian();
    static bool CheckAcrossDate(DateTime utcTime);
    static bool CheckAcrossDate(std::int64_t epochTime);
    static bool IsSameDay(DateTime utc1, DateTime utc2);
    static bool IsSameMonth(DateTime utc1, DateTime utc2);

    // `jstTime` is a time of day "h:mm[:ss[.fffffff]]", optionally led by "d."; days and fractions
    // are dropped. Raises std::invalid_argument for any other text.
    static DateTime ParseHMS(std::string_view jstTime);
    static DateTime ParseHMSOnJst(DateTime jst, std::string_view jstTime);
    static DateTime ParseHMSOnUtc(DateTime utc, std::string_view jstTime);
    static int SecondsToMinutes(int seconds) { return seconds / 60; }

    // RFC 1123 ("Sun, 10 Mar 2024 14:59:59 GMT") as a UTC value; nullopt when it does not parse.
    static std::optional<DateTime> ParseRfc1123(std::string_view text);

    // The device's UTC clock; replaceable for tests (null restores the system clock).
    static void SetDeviceClock(std::function<DateTime()> deviceUtcNow);
    static void ResetForTests();
};

// Short texts of the mission and upload lists; arguments are JST clock values.
class DateTimeUtility {
public:
    static std::string GetRemainingTimeString(DateTime toDate);
    static bool IsExpiration(DateTime date);
    static std::string GetString(DateTime date);
};

} // namespace Quor
