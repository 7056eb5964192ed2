/*
 * Converts between masked time texts and seconds, and turns numbers into display text.
 * TimeToSeconds cuts hours, minutes and seconds out of fixed positions, and TimeDelta pads two
 * texts to equal decimals, subtracts them and rounds with RoundToDigits. SecondsToTime and
 * NumberToText format results with half-away rounding from DecimalText. Intermediate sums are done
 * in long double, so results depend on the FPU mode InitFloatingPoint sets.
 */
#include "TimeValues.h"

#include "Accuracy.h"
#include "DecimalText.h"
#include "FloatEnv.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace korvane {
namespace {

// Pascal-style Copy: `count` characters from 1-based `start`, clipped to the text.
std::string_view Copy(std::string_view text, std::size_t start, std::size_t count)
{
    // A start of 0 returns empty, so substr never sees an offset of -1.
    if (start < 1 || start > text.size())
        return {};
    return text.substr(start - 1, count);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign followed by at least one decimal digit, nothing else.
std::optional<long long> ParseInteger(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // kMax is 2^63-1; a negative value may be one larger, and INT64_MIN is returned directly
    // because negating that magnitude would overflow.
    constexpr unsigned long long kMax = 9223372036854775807ULL;
    if (magnitude > kMax + (negative ? 1 : 0))
        return std::nullopt;
    if (negative)
        return magnitude == kMax + 1 ? INT64_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// Optional sign, digits with an optional "." and fraction (at least one digit
// in all), optional exponent. Read with "." whatever the locale, correctly
// rounded to a double.
std::optional<double> ParseDecimal(std::string_view text)
{
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    std::size_t i = 0;
    // Counts digits on both sides of the point, so "5." and ".5" pass but "." alone fails.
    std::size_t digits = 0;
    while (i < body.size() && IsDigit(body[i])) { ++i; ++digits; }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && IsDigit(body[i])) { ++i; ++digits; }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-'))
            ++j;
        const std::size_t expStart = j;
        while (j < body.size() && IsDigit(body[j]))
            ++j;
        if (j == expStart)
            return std::nullopt;
        i = j;
    }
    if (i != body.size())
        return std::nullopt;
    // The sign was stripped first because from_chars accepts no leading '+'; it is applied again
    // after parsing.
    double value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error != std::errc() || end != body.data() + body.size())
        return std::nullopt;
    return negative ? -value : value;
}

long long IntegerOrThrow(std::string_view text)
{
    const auto value = ParseInteger(text);
    if (!value)
        throw ConversionError(std::string(text), ConversionError::Expected::Integer);
    return *value;
}

double DecimalOrThrow(std::string_view text)
{
    const auto value = ParseDecimal(text);
    if (!value)
        throw ConversionError(std::string(text), ConversionError::Expected::Float);
    return *value;
}

// A whole field of a time text: at least two digits, the sign ahead of them.
std::string TwoDigitField(long long value)
{
    // Pads to two digits with the sign ahead: -5 gives "-05", and 123 stays "123".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

double RoundToDigits(int digits, double x)
{
    // p is 10^digits; for example, digits 2 and x 0.125 give a product of 12.5, which llrint
    // rounds to 12, returning 0.12.
    long double p = 1;
    for (int i = 0; i < digits; ++i)
        p *= 10;
    // NaN and infinities fail the comparison below, so they come back unchanged.
    const long double product = static_cast<long double>(x) * p;
    // Beyond 2^63 the product has no fraction left to round.
    if (!(std::fabs(product) < 9223372036854775808.0L))
        return x;
    const long long rounded = std::llrint(product);  // ties to even in the nearest mode
    return static_cast<double>(static_cast<long double>(rounded) / p);
}

std::string SecondsToTime(int digits, double x)
{
    // Truncates toward zero and uses 0 beyond the long long range. For 3725.5 with 2 digits, hours
    // are 1, minutes 2 and seconds 5.5, giving "01:02:05.50".
    const long double whole = std::trunc(static_cast<long double>(x));
    const long long t = std::fabs(whole) < 9223372036854775808.0L ? static_cast<long long>(whole) : 0;
    const long long hours = t / 3600;
    const long long minutes = (t % 3600) / 60;
    const double seconds = static_cast<double>(
        static_cast<long double>(x) - static_cast<long double>(hours * 3600 + minutes * 60));

    // The seconds are formatted without their sign, then padded to at least two integer digits, so
    // "5.50" becomes "05.50".
    std::string secondsText = decimal::FixedHalfAway(std::fabs(seconds), digits);
    const auto point = secondsText.find('.');
    const std::size_t integerDigits = point == std::string::npos ? secondsText.size() : point;
    if (integerDigits < 2)
        secondsText.insert(0, 2 - integerDigits, '0');
    // A negative field keeps its sign, even when its digits round to zero.
    if (seconds < 0)
        secondsText.insert(0, 1, '-');

    return TwoDigitField(hours) + ":" + TwoDigitField(minutes) + ":" + secondsText;
}

double TimeToSeconds(std::string_view text)
{
    // Any untyped position makes the whole text count as 0 seconds instead of throwing.
    if (text.find('_') != std::string_view::npos)
        return 0;
    // Hours sit at positions 1-2, minutes at 4-5 and seconds from 7 to the end, and the separators
    // are not checked. "01:02:05.50" gives 3725.5; a part that does not convert throws
    // ConversionError.
    const long long hours = IntegerOrThrow(Copy(text, 1, 2));
    const long long minutes = IntegerOrThrow(Copy(text, 4, 2));
    // A text of six characters or fewer leaves empty seconds, which DecimalOrThrow rejects.
    const std::size_t secondsLength = text.size() > 6 ? text.size() - 6 : 0;
    const double seconds = DecimalOrThrow(Copy(text, 7, secondsLength));
    const long long wholeMinutes = hours * 3600 + minutes * 60;
    return static_cast<double>(static_cast<long double>(wholeMinutes) + static_cast<long double>(seconds));
}

double TimeDelta(const DigitState& digits, std::string_view hand, std::string_view electronic)
{
    std::string paddedHand(hand);
    std::string paddedElectronic(electronic);
    // Appends |MTDigits-ETDigits| zeros to the time with fewer decimals; with 1 and 3, hand
    // "00:00:05.5" becomes "00:00:05.500". When the counts are equal, nothing is appended.
    const int k = std::abs(digits.MTDigits - digits.ETDigits);
    if (digits.MTDigits > digits.ETDigits)
        paddedElectronic.append(static_cast<std::size_t>(k), '0');
    else
        paddedHand.append(static_cast<std::size_t>(k), '0');
    const double a = TimeToSeconds(paddedHand);
    const double b = TimeToSeconds(paddedElectronic);
    // Hand minus electronic, subtracted in long double and then rounded to DeltaDigits decimals.
    const double difference = static_cast<double>(static_cast<long double>(a) - static_cast<long double>(b));
    return RoundToDigits(digits.DeltaDigits, difference);
}

bool IsIntAtMost(std::string_view text, long long bound)
{
    const auto value = ParseInteger(text);
    // Text that does not parse, the empty text included, counts as out of range.
    return value && *value <= bound;
}

std::string NumberToText(double x)
{
    // Special values get fixed texts before any digits are produced.
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (x == 0)
        return "0";

    constexpr int kSignificant = 15;
    auto [digits, exponent] = decimal::SignificantHalfAway(std::fabs(x), kSignificant);
    digits.erase(digits.find_last_not_of('0') + 1);  // never empty: the first digit is not 0

    std::string text = x < 0 ? "-" : "";
    // Fixed notation is used for exponents -5 to 14: digits "125" give "0.0125" at -2, "1.25" at 0
    // and "12500" at 4. Outside that range, 1.5e20 gives "1.5E20" and 1e-7 gives "1E-7".
    if (exponent >= -5 && exponent <= 14) {
        if (exponent < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                text += digits + std::string(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
            }
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text.append(".").append(digits, 1);
        text += "E";
        if (exponent < 0)
            text += "-";
        text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    return text;
}

}  // namespace korvane
