#include "core/IntExtensions.h"

namespace {
// The magnitude as 64 bits, so that the smallest 32-bit value has one.
std::int64_t Magnitude(std::int32_t v) { return v < 0 ? -static_cast<std::int64_t>(v) : v; }
} // namespace

int IntExtensions::GetDigits(std::int32_t thisVal) {
    int digits = 1;
    for (std::int64_t m = Magnitude(thisVal); m >= 10; m /= 10) ++digits;
    return digits;
}

int IntExtensions::GetNumOfDigit(std::int32_t thisVal, int digit) {
    if (digit <= 0 || digit > 10) return 0; // a 32-bit value has no eleventh digit
    std::int64_t power = 1;
    for (int i = 1; i < digit; ++i) power *= 10;
    return static_cast<int>((Magnitude(thisVal) % (power * 10)) / power);
}

std::int32_t IntExtensions::Wrap(std::int32_t thisVal, std::int32_t length) {
    if (length == 0) return thisVal;
    // 64-bit arithmetic: INT32_MIN % -1 and the sum below stay defined; the result wraps to 32 bits.
    std::int64_t r = static_cast<std::int64_t>(thisVal) % length;
    if (r < 0) r += length;
    return static_cast<std::int32_t>(r);
}
