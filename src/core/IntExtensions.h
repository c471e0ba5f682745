#pragma once
// Digit helpers and wrapping of 32-bit integers.

#include <cstdint>

struct IntExtensions {
    IntExtensions() = delete;

    // Number of decimal digits of |thisVal|; 1 for 0.
    static int GetDigits(std::int32_t thisVal);
    // The decimal digit of |thisVal| at `digit` (1 = units); 0 for positions below 1 or above 10.
    static int GetNumOfDigit(std::int32_t thisVal, int digit);
    // thisVal mod length, plus length when that is negative; thisVal when length is 0.
    static std::int32_t Wrap(std::int32_t thisVal, std::int32_t length);
};
