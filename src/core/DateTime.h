#pragma once
// A calendar instant in 100 ns ticks since 0001-01-01T00:00:00, with the kind of clock it is read on.

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quor {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {}
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixSeconds(std::int64_t s, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // ISO 8601: "yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss[.fffffff]]" with optional "Z" (UTC) or an
    // offset "+hh:mm" (converted to local time); a space may stand for "T". nullopt when malformed.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    // Round-trip form: "yyyy-MM-ddTHH:mm:ss.fffffff" then "Z" for UTC, the local offset for Local.
    std::string ToIso8601() const;

    constexpr std::int64_t ticks() const { return _ticks; }
    constexpr DateTimeKind kind() const { return _kind; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    int minute() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    int second() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    int millisecond() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    int dayOfWeek() const { return static_cast<int>((_ticks / TicksPerDay + 1) % 7); } // 0 = Sunday
    int dayOfYear() const;
    DateTime date() const { return DateTime(_ticks - _ticks % TicksPerDay, _kind); }

    std::int64_t ToUnixMilliseconds() const; // of the UTC instant (Local converted, Unspecified as UTC)
    DateTime ToUniversalTime() const;        // Unspecified is taken as local, as the platform does
    DateTime ToLocalTime() const;            // Unspecified is taken as UTC
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Difference in ticks (kinds ignored, as the platform does).
    std::int64_t operator-(const DateTime& other) const { return _ticks - other._ticks; }
    double TotalSecondsSince(const DateTime& other) const {
        return static_cast<double>(_ticks - other._ticks) / TicksPerSecond;
    }

    // Comparisons look at ticks only, as the platform does.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a._ticks <=> b._ticks; }

    // Offset of local time from UTC, in seconds, at the UTC instant given in unix seconds.
    // Replaceable for tests; defaults to the process's time zone.
    using LocalOffsetProvider = std::function<std::int64_t(std::int64_t unixSeconds)>;
    static void SetLocalOffsetProvider(LocalOffsetProvider provider);
    static std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds);

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Quor
