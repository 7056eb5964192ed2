// Time texts: reading never crashes, and what it reads writes back.

#include "core/TimeValues.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Bounds of 23 and 59 are checked on the whole text and on its first two characters.
    korvane::IsIntAtMost(text, 23);
    korvane::IsIntAtMost(text.substr(0, 2), 59);
    try {
        const double seconds = korvane::TimeToSeconds(text);
        // Only a text that reads as a time reaches the writers, at each accuracy from 2 to 6
        // digits.
        for (int digits = 2; digits <= 6; ++digits)
            korvane::SecondsToTime(digits, seconds);
        korvane::NumberToText(seconds);
        korvane::RoundToDigits(3, seconds);
    } catch (const korvane::ConversionError&) {
    }
    return 0;
}
