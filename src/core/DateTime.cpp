#include "core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace Quor {

namespace {

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

std::int64_t DaysFromCivil(int year, int month, int day) {
    const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// year, month, day from days since 0001-01-01
void CivilFromDays(std::int64_t n, int& year, int& month, int& day, int* dayOfYear = nullptr) {
    std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    if (dayOfYear) *dayOfYear = static_cast<int>(n) + 1;
    const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= table[m]) ++m;
    month = m;
    day = static_cast<int>(n - table[m - 1]) + 1;
}

std::mutex gOffsetMutex;
DateTime::LocalOffsetProvider gOffsetProvider;

std::int64_t SystemOffset(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime out of range");
    return ticks;
}

bool ReadDigits(std::string_view s, size_t& pos, int count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

} // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("invalid date or time");
    _ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
             second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

void DateTime::SetLocalOffsetProvider(LocalOffsetProvider provider) {
    std::lock_guard lock(gOffsetMutex);
    gOffsetProvider = std::move(provider);
}

std::int64_t DateTime::LocalOffsetSeconds(std::int64_t unixSeconds) {
    std::lock_guard lock(gOffsetMutex);
    return gOffsetProvider ? gOffsetProvider(unixSeconds) : SystemOffset(unixSeconds);
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind) {
    DateTime utc(CheckedTicks(UnixEpochTicks + ms * TicksPerMillisecond), DateTimeKind::Utc);
    return kind == DateTimeKind::Local ? utc.ToLocalTime() : utc.SpecifyKind(kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t s, DateTimeKind kind) { return FromUnixMilliseconds(s * 1000, kind); }

int DateTime::year() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(_ticks / TicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(_ticks / TicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(_ticks / TicksPerDay, y, m, d);
    return d;
}
int DateTime::dayOfYear() const {
    int y = 0, m = 0, d = 0, doy = 0;
    CivilFromDays(_ticks / TicksPerDay, y, m, d, &doy);
    return doy;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    DateTime utc = _kind == DateTimeKind::Local ? ToUniversalTime() : *this;
    std::int64_t delta = utc._ticks - UnixEpochTicks;
    // floor division so instants before 1970 round down like the platform
    std::int64_t ms = delta / TicksPerMillisecond;
    if (delta % TicksPerMillisecond < 0) --ms;
    return ms;
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // Local wall time → UTC: look up the offset near the instant, then once more at the result
    // so that a change of offset in between is honoured.
    std::int64_t approxUnix = (_ticks - UnixEpochTicks) / TicksPerSecond;
    std::int64_t offset = LocalOffsetSeconds(approxUnix);
    offset = LocalOffsetSeconds(approxUnix - offset);
    std::int64_t t = _ticks - offset * TicksPerSecond;
    if (t < 0) t = 0;
    if (t > MaxTicks) t = MaxTicks;
    return DateTime(t, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    std::int64_t unix = (_ticks - UnixEpochTicks) / TicksPerSecond;
    std::int64_t t = _ticks + LocalOffsetSeconds(unix) * TicksPerSecond;
    if (t < 0) t = 0;
    if (t > MaxTicks) t = MaxTicks;
    return DateTime(t, DateTimeKind::Local);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(CheckedTicks(_ticks + ticks), _kind); }

namespace {
std::int64_t Scaled(double value, std::int64_t scale) {
    // The platform rounds to the nearest millisecond.
    double ms = value * static_cast<double>(scale / DateTime::TicksPerMillisecond);
    double rounded = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    if (!(std::fabs(rounded) < 3.2e14)) throw std::out_of_range("DateTime offset out of range");
    return static_cast<std::int64_t>(rounded) * DateTime::TicksPerMillisecond;
}
} // namespace

DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(Scaled(ms, TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(Scaled(s, TicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(Scaled(m, TicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(Scaled(h, TicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return AddTicks(Scaled(d, TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(_ticks / TicksPerDay, y, m, d);
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    if (total < 12 || total > 9999LL * 12 + 11) throw std::out_of_range("DateTime out of range");
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(DaysFromCivil(ny, nm, nd) * TicksPerDay + _ticks % TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!ReadDigits(s, pos, 4, year) || pos >= s.size() || s[pos++] != '-' || !ReadDigits(s, pos, 2, month) ||
        pos >= s.size() || s[pos++] != '-' || !ReadDigits(s, pos, 2, day))
        return std::nullopt;
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::optional<std::int64_t> offsetSeconds;
    if (pos < s.size()) {
        if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
        ++pos;
        if (!ReadDigits(s, pos, 2, hour) || pos >= s.size() || s[pos++] != ':' || !ReadDigits(s, pos, 2, minute))
            return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadDigits(s, pos, 2, second)) return std::nullopt;
            if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
                ++pos;
                int digits = 0;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    if (digits < 7) fraction = fraction * 10 + (s[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return std::nullopt;
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (pos < s.size()) {
            char c = s[pos];
            if (c == 'Z' || c == 'z') {
                kind = DateTimeKind::Utc;
                ++pos;
            } else if (c == '+' || c == '-') {
                ++pos;
                int oh = 0, om = 0;
                if (!ReadDigits(s, pos, 2, oh)) return std::nullopt;
                if (pos < s.size() && s[pos] == ':') ++pos;
                if (pos < s.size() && !ReadDigits(s, pos, 2, om)) return std::nullopt;
                if (oh > 14 || om > 59) return std::nullopt;
                offsetSeconds = (c == '+' ? 1 : -1) * (oh * 3600 + om * 60);
            } else {
                return std::nullopt;
            }
        }
        if (pos != s.size()) return std::nullopt;
    }
    try {
        DateTime value(year, month, day, hour, minute, second, 0, kind);
        value._ticks += fraction;
        if (offsetSeconds) {
            DateTime utc(CheckedTicks(value._ticks - *offsetSeconds * TicksPerSecond), DateTimeKind::Utc);
            return utc.ToLocalTime();
        }
        return value;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::string DateTime::ToIso8601() const {
    int y = 0, m = 0, d = 0;
    CivilFromDays(_ticks / TicksPerDay, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, hour(), minute(), second(),
                  static_cast<long long>(_ticks % TicksPerSecond));
    std::string out = buf;
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        std::int64_t offset = LocalOffsetSeconds(ToUniversalTime().ToUnixMilliseconds() / 1000);
        char sign = offset < 0 ? '-' : '+';
        if (offset < 0) offset = -offset;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, static_cast<long long>(offset / 3600),
                      static_cast<long long>((offset % 3600) / 60));
        out += buf;
    }
    return out;
}

} // namespace Quor
