#pragma once

#include <string>

// Decimal texts of doubles rounded the way printed figures are: exact halves
// away from zero. printf rounds exact halves to even, so these helpers detect
// the exact halves and round them by hand.
namespace korvane::decimal {

// |x| in fixed notation with `decimals` decimals (no sign).
std::string FixedHalfAway(double absValue, int decimals);

// |x| rounded to `significant` digits: the digits (no point, no sign, no
// trailing zeros removed) and the decimal exponent of the first digit.
struct Significand {
    std::string digits;
    int exponent = 0;
};
Significand SignificantHalfAway(double absValue, int significant);

}  // namespace korvane::decimal
