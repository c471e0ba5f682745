/*
 * Keeps one tick offset between server and device time and adds it to the device clock whenever
 * corrected time is asked for. Until SetStandardTime has measured it, the offset is zero and
 * corrected time equals device time. Japan time is UTC ticks moved nine hours forward; Japanese
 * day and month checks convert first, then compare calendar fields. Both parsers eat a string_view
 * from the front with ParseNumber and Consume.
 */
#include "core/QuorDateTime.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace Quor {

namespace {

constexpr std::int64_t JstTicks = QuorDateTime::JST_TIME_DIFFERENCE * DateTime::TicksPerHour;

// Server minus device, in ticks. Atomic, so a reader on another thread sees the old or the new
// offset whole, without taking g_clockMutex.
std::atomic<std::int64_t> g_diffToStandard{0};

std::mutex g_clockMutex;
std::function<DateTime()> g_deviceClock;

DateTime DeviceUtcNow() {
    // The function is copied under the lock and called after its release, so a replacement clock
    // may itself call SetDeviceClock without deadlocking.
    std::function<DateTime()> clock;
    {
        std::lock_guard lock(g_clockMutex);
        clock = g_deviceClock;
    }
    return clock ? clock().SpecifyKind(DateTimeKind::Utc) : DateTime::UtcNow();
}

DateTime Shift(DateTime value, std::int64_t ticks) { return value.AddTicks(ticks); }

// Relies on dayOfWeek counting from Sunday as 0: Wednesday is 3, which gives 8.
int WeekBit(DateTime value) { return 1 << value.dayOfWeek(); }

// Takes at most maxDigits digits and leaves the rest: "123" with a limit of 2 yields 12 and leaves
// "3" for the caller's next check to reject. The limits used here, at most 8, also keep value
// within int.
bool ParseNumber(std::string_view& text, int& value, int maxDigits) {
    int digits = 0;
    value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9' && digits < maxDigits) {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

bool Consume(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

// Measured against the raw device clock, not UtcNow, so a repeated call replaces the old
// correction instead of adding to it. Server 12:00:05 against device 12:00:00 stores 50,000,000
// ticks.
void QuorDateTime::SetStandardTime(DateTime utcTime) { g_diffToStandard = utcTime - DeviceUtcNow(); }

void QuorDateTime::SetStandardTime(std::int64_t jstEpoch) { SetStandardTime(FromEpoch(jstEpoch)); }

TimeSpan QuorDateTime::diffToStandard() { return TimeSpan(g_diffToStandard.load()); }

DateTime QuorDateTime::UtcNow() { return Shift(DeviceUtcNow(), g_diffToStandard.load()); }

DateTime QuorDateTime::JstNow() { return Shift(UtcNow(), JstTicks); }

DateTime QuorDateTime::LocalNow() { return UtcNow().ToLocalTime(); }

DateTime QuorDateTime::DeviceNow() { return DeviceUtcNow().ToLocalTime(); }

DateTime QuorDateTime::FromEpoch(std::int64_t epochtime) {
    return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc).AddTicks(epochtime * DateTime::TicksPerSecond);
}

std::int64_t QuorDateTime::ToEpoch(DateTime dateTime) {
    return (dateTime.ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

DateTime QuorDateTime::ConvertJst(DateTime utcTime) { return Shift(utcTime, JstTicks); }

DateTime QuorDateTime::ConvertTimeLocal(DateTime utcTime) {
    return utcTime.SpecifyKind(DateTimeKind::Utc).ToLocalTime();
}

DateTime QuorDateTime::ConvertTimeLocalToUTC(DateTime localTime) {
    return localTime.SpecifyKind(DateTimeKind::Local).ToUniversalTime();
}

int QuorDateTime::GetDayOfWeekInJst(DateTime utc) { return WeekBit(ConvertJst(utc)); }

// The UTC weekday: from 15:00 UTC until midnight it is one day behind GetNowWeekInJst.
int QuorDateTime::GetNowWeek() { return WeekBit(UtcNow()); }

int QuorDateTime::GetNowWeekInJst() { return WeekBit(JstNow()); }

bool QuorDateTime::IsToday(int weekday) { return weekday == 0 || (weekday & GetNowWeekInJst()) != 0; }

TimeSpan QuorDateTime::GetRemainingTime(DateTime utcTime) { return GetRemainingTime(TimeSpan(utcTime - UtcNow())); }

// Only a span that has run out gives zero; 20 s left is raised to a full minute, and 90 s passes
// unchanged.
TimeSpan QuorDateTime::GetRemainingTime(TimeSpan span) {
    if (span <= TimeSpan::zero()) return TimeSpan::zero();
    if (span <= ONE_MINUTES_TIME_SPAN) return ONE_MINUTES_TIME_SPAN;
    return span;
}

TimeSpan QuorDateTime::GetElapsedTime(DateTime utcTime) { return GetElapsedTime(TimeSpan(UtcNow() - utcTime)); }

// No zero case here: a negative span, from a time still ahead, also becomes one minute.
TimeSpan QuorDateTime::GetElapsedTime(TimeSpan span) {
    return span <= ONE_MINUTES_TIME_SPAN ? ONE_MINUTES_TIME_SPAN : span;
}

DateTime QuorDateTime::GetAcrossDateTime() { return GetAcrossDateTime(UtcNow()); }

// 14:59:59 UTC on 10 March is 23:59:59 in Japan, so the result is 15:00 UTC that day. At exactly
// 15:00 Japan is already on the 11th, and the result moves to 15:00 UTC on the 11th.
DateTime QuorDateTime::GetAcrossDateTime(DateTime utc) {
    const DateTime nextJstMidnight = ConvertJst(utc).date().AddTicks(DateTime::TicksPerDay);
    return Shift(nextJstMidnight, -JstTicks).SpecifyKind(DateTimeKind::Utc);
}

TimeSpan QuorDateTime::GetRemainingTimeUntilAcrossDate() { return GetRemainingTime(GetAcrossDateTime()); }

DateTime QuorDateTime::GetJstMidnightAsUtc(DateTime utc) {
    return Shift(ConvertJst(utc).date(), -JstTicks).SpecifyKind(DateTimeKind::Utc);
}

DateTime QuorDateTime::GetLocalAtFromJSTInMeridian() { return GetAcrossDateTime(UtcNow()).ToLocalTime(); }

bool QuorDateTime::CheckAcrossDate(DateTime utcTime) { return ConvertJst(utcTime).date() < JstNow().date(); }

bool QuorDateTime::CheckAcrossDate(std::int64_t epochTime) { return CheckAcrossDate(FromEpoch(epochTime)); }

bool QuorDateTime::IsSameDay(DateTime utc1, DateTime utc2) {
    return ConvertJst(utc1).date() == ConvertJst(utc2).date();
}

bool QuorDateTime::IsSameMonth(DateTime utc1, DateTime utc2) {
    const DateTime a = ConvertJst(utc1);
    const DateTime b = ConvertJst(utc2);
    return a.year() == b.year() && a.month() == b.month();
}

DateTime QuorDateTime::ParseHMS(std::string_view jstTime) { return ParseHMSOnJst(JstNow(), jstTime); }

DateTime QuorDateTime::ParseHMSOnJst(DateTime jst, std::string_view jstTime) {
    std::string_view text = jstTime;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int first = 0;
    // The first number may be a day count, hence up to eight digits; when no dot follows it is the
    // hour, and the range check below catches values over 23.
    if (!ParseNumber(text, first, 8)) throw std::invalid_argument("not a time of day: " + std::string(jstTime));
    int hours = first;
    if (Consume(text, '.')) { // "d.h:mm..." - days are dropped
        if (!ParseNumber(text, hours, 2)) throw std::invalid_argument("not a time of day: " + std::string(jstTime));
    }
    int minutes = 0;
    int seconds = 0;
    bool ok = Consume(text, ':') && ParseNumber(text, minutes, 2);
    if (ok && Consume(text, ':')) {
        ok = ParseNumber(text, seconds, 2);
        if (ok && Consume(text, '.')) {
            // Read only to move past it; an eighth digit would stay in text and be rejected.
            int fraction = 0;
            ok = ParseNumber(text, fraction, 7);
        }
    }
    if (!ok || !text.empty() || hours > 23 || minutes > 59 || seconds > 59) {
        throw std::invalid_argument("not a time of day: " + std::string(jstTime));
    }
    const std::int64_t timeOfDay =
        hours * DateTime::TicksPerHour + minutes * DateTime::TicksPerMinute + seconds * DateTime::TicksPerSecond;
    // 08:30 on 10 March in Japan comes back as 23:30 UTC on 9 March.
    return Shift(jst.date().AddTicks(timeOfDay), -JstTicks);
}

DateTime QuorDateTime::ParseHMSOnUtc(DateTime utc, std::string_view jstTime) {
    return ParseHMSOnJst(ConvertJst(utc), jstTime);
}

std::optional<DateTime> QuorDateTime::ParseRfc1123(std::string_view text) {
    static constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The fields are capped in width and add up to 29 at most, so this minimum forces a two-digit
    // day and time: "Sun, 3 Mar 2024 14:59:59 GMT" has 28 and is refused.
    if (text.size() < 29) return std::nullopt;
    int weekday = -1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (text.substr(0, 3) == days[i]) weekday = static_cast<int>(i);
    }
    text.remove_prefix(3);
    if (weekday < 0 || !Consume(text, ',') || !Consume(text, ' ')) return std::nullopt;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ParseNumber(text, day, 2) || !Consume(text, ' ') || text.size() < 4) return std::nullopt;
    int month = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (text.substr(0, 3) == months[i]) month = static_cast<int>(i) + 1;
    }
    text.remove_prefix(3);
    if (month == 0 || !Consume(text, ' ')) return std::nullopt;
    std::string_view yearText = text;
    if (!ParseNumber(text, year, 4) || yearText.size() - text.size() != 4 || !Consume(text, ' ')) return std::nullopt;
    if (!ParseNumber(text, hour, 2) || !Consume(text, ':') || !ParseNumber(text, minute, 2) || !Consume(text, ':') ||
        !ParseNumber(text, second, 2)) {
        return std::nullopt;
    }
    if (text != " GMT") return std::nullopt;
    try {
        DateTime value(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
        // The named weekday must fit the date: 10 March 2024 was a Sunday, so "Mon, 10 Mar 2024"
        // is refused.
        if (value.dayOfWeek() != weekday) return std::nullopt;
        return value;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The stored offset stays as measured against the previous clock, so corrected time follows the
// new clock until SetStandardTime runs again.
void QuorDateTime::SetDeviceClock(std::function<DateTime()> deviceUtcNow) {
    std::lock_guard lock(g_clockMutex);
    g_deviceClock = std::move(deviceUtcNow);
}

void QuorDateTime::ResetForTests() {
    SetDeviceClock(nullptr);
    g_diffToStandard = 0;
}

// Shows the largest whole unit, rounded down: 47 h reads as 1 day, 90 min as 1 hour. Under a
// minute, and at toDate itself, it shows 1 minute; the ended text needs now to be later than
// toDate.
std::string DateTimeUtility::GetRemainingTimeString(DateTime toDate) {
    const DateTime now = QuorDateTime::JstNow();
    if (now > toDate) return "終了";
    const std::int64_t span = toDate - now;
    if (span >= DateTime::TicksPerDay) return "あと" + std::to_string(span / DateTime::TicksPerDay) + "日";
    const std::int64_t hours = (span / DateTime::TicksPerHour) % 24;
    if (hours > 0) return "あと" + std::to_string(hours) + "時間";
    const std::int64_t minutes = (span / DateTime::TicksPerMinute) % 60;
    if (minutes > 0) return "あと" + std::to_string(minutes) + "分";
    return "あと1分";
}

bool DateTimeUtility::IsExpiration(DateTime date) { return QuorDateTime::JstNow() > date; }

std::string DateTimeUtility::GetString(DateTime date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日", date.year(), date.month(), date.day());
    return text;
}

} // namespace Quor
