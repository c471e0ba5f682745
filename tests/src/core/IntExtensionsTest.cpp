#include "core/IntExtensions.h"

#include <climits>

#include <gtest/gtest.h>

TEST(IntExtensionsTest, DigitsAndWrap) {
    struct Digits {
        int value;
        int digits;
    };
    for (const auto& c : {Digits{0, 1}, Digits{9, 1}, Digits{10, 2}, Digits{-4321, 4}, Digits{999999999, 9},
                          Digits{1000000000, 10}, Digits{INT_MAX, 10}, Digits{INT_MIN, 10}})
        EXPECT_EQ(IntExtensions::GetDigits(c.value), c.digits) << c.value;

    struct Digit {
        int value, position, digit;
    };
    for (const auto& c :
         {Digit{-4321, 2, 2}, Digit{-4321, 1, 1}, Digit{-4321, 4, 4}, Digit{-4321, 5, 0}, Digit{4321, 0, 0},
          Digit{4321, -1, 0}, Digit{INT_MIN, 10, 2}, Digit{INT_MAX, 11, 0}, Digit{INT_MAX, 99, 0}})
        EXPECT_EQ(IntExtensions::GetNumOfDigit(c.value, c.position), c.digit) << c.value << " @" << c.position;

    struct WrapCase {
        int value, length, result;
    };
    for (const auto& c : {WrapCase{-1, 5, 4}, WrapCase{7, 5, 2}, WrapCase{5, 5, 0}, WrapCase{3, 0, 3},
                          WrapCase{INT_MIN, 5, 2}, WrapCase{INT_MIN, -1, 0}, WrapCase{INT_MIN, INT_MAX, INT_MAX - 1}})
        EXPECT_EQ(IntExtensions::Wrap(c.value, c.length), c.result) << c.value << " % " << c.length;
}
