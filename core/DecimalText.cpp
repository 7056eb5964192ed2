#include "DecimalText.h"

#include <cmath>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace korvane::decimal {
namespace {

// printf's rounding (exact value, ties to even), but always with "." and
// whatever locale the process runs in.
std::string Format(std::chars_format format, int precision, double value)
{
    std::vector<char> buffer(400 + static_cast<std::size_t>(precision > 0 ? precision : 0));
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return std::string(buffer.data(), result.ptr);
}

std::string Fixed(int precision, double value)
{
    return Format(std::chars_format::fixed, precision, value);
}

std::string Scientific(int precision, double value)
{
    return Format(std::chars_format::scientific, precision, value);
}

// Adds one unit in the last digit of a digit string that may hold one ".".
// Returns true when the carry ran out of the leftmost digit ("99" -> "100").
bool IncrementLastDigit(std::string& text)
{
    for (auto i = text.size(); i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return false;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
    return true;
}

// A double lies exactly halfway between two multiples of 10^-d (d >= 0) only
// when it is an odd multiple of 2^-(d+1): (2k+1)/(2*10^d) is a binary fraction
// only if 5^d divides 2k+1, which leaves j/2^(d+1) with j odd.
bool IsHalfAtDecimals(double absValue, int decimals)
{
    const double scaled = std::ldexp(absValue, decimals + 1);
    if (!std::isfinite(scaled) || std::trunc(scaled) != scaled)
        return false;
    return std::fmod(scaled, 2.0) == 1.0;
}

}  // namespace

std::string FixedHalfAway(double absValue, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!IsHalfAtDecimals(absValue, decimals))
        return Fixed(decimals, absValue);
    // The value has exactly decimals+1 decimals, the last one a 5: printing
    // it with that many is exact, and dropping the 5 and adding one unit
    // rounds away from zero.
    std::string text = Fixed(decimals + 1, absValue);
    text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    IncrementLastDigit(text);
    return text;
}

Significand SignificantHalfAway(double absValue, int significant)
{
    Significand result;
    if (absValue == 0) {
        result.digits.assign(static_cast<std::size_t>(significant), '0');
        return result;
    }
    // One digit more than asked: exact whenever the value is a half at the
    // asked precision, and its exponent is then the value's own.
    const std::string longer = Scientific(significant, absValue);
    const auto ePos = longer.find('e');
    const int exponent = std::atoi(longer.c_str() + ePos + 1);
    const int decimalsAtCut = significant - 1 - exponent;

    bool half = false;
    if (decimalsAtCut >= 0) {
        half = IsHalfAtDecimals(absValue, decimalsAtCut);
    } else {
        // More integer digits than asked: print the value exactly (as many
        // decimals as it has binary fraction digits) and look at the tail.
        int binaryExponent = 0;
        std::frexp(absValue, &binaryExponent);
        const int fractionBits = binaryExponent < 53 ? 53 - binaryExponent : 0;
        const std::string whole = Fixed(fractionBits, absValue);
        const auto cut = static_cast<std::size_t>(significant);
        half = whole.size() > cut && whole[cut] == '5'
            && whole.find_first_not_of("0.", cut + 1) == std::string::npos;
    }

    if (half) {
        std::string digits;
        for (char c : longer.substr(0, ePos))
            if (c != '.')
                digits += c;
        digits.pop_back();  // the 5
        result.exponent = exponent;
        if (IncrementLastDigit(digits)) {
            digits.pop_back();
            ++result.exponent;
        }
        result.digits = digits;
        return result;
    }

    const std::string rounded = Scientific(significant - 1, absValue);
    const auto rPos = rounded.find('e');
    for (char c : rounded.substr(0, rPos))
        if (c != '.')
            result.digits += c;
    result.exponent = std::atoi(rounded.c_str() + rPos + 1);
    return result;
}

}  // namespace korvane::decimal
