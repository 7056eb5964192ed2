#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane {

struct DigitState;

// A text that should hold a number and does not. The message is the
// offending text in double quotes followed by " is an invalid integer" or
// " is an invalid float", as the timekeeper sees it.
class ConversionError : public std::runtime_error {
public:
    enum class Expected { Integer, Float };
    ConversionError(std::string text, Expected expected)
        : std::runtime_error("\"" + text + (expected == Expected::Integer ? "\" is an invalid integer" : "\" is an invalid float")),
          text_(std::move(text)), expected_(expected)
    {
    }
    // The offending text, without quotes, and what it should have been.
    const std::string& Text() const { return text_; }
    Expected What() const { return expected_; }

private:
    std::string text_;
    Expected expected_;
};

// x rounded to `digits` decimals; exact halves go to the even neighbour.
double RoundToDigits(int digits, double x);

// Seconds since 00:00:00 written as hh:mm:ss.d...d with `digits` decimals.
// Exact halves of the last decimal are rounded away from zero; seconds that
// round up to 60 stay 60, and negative values are written field by field.
std::string SecondsToTime(int digits, double x);

// The seconds held by a time text. A text holding "_" anywhere (not fully
// typed) reads as 0. Throws ConversionError for texts that do not convert.
double TimeToSeconds(std::string_view text);

// Hand minus electronic, in seconds, rounded to the larger of the two
// accuracies. The shorter text is padded with zeros to the longer accuracy.
double TimeDelta(const DigitState& digits, std::string_view hand, std::string_view electronic);

// True when text is an integer (optional sign, decimal digits) not above bound.
bool IsIntAtMost(std::string_view text, long long bound);

// The general number text: 15 significant digits (halves away from zero),
// "." as separator, no trailing zeros, exponent form below 0.00001.
std::string NumberToText(double x);

}  // namespace korvane
