/*
 * Checks the core conversions between seconds, time texts and number texts, plus the
 * hand-minus-electronic delta and a bounded integer check. Each test runs a table of cases through
 * one function, with SCOPED_TRACE naming the input that failed. The expected values fix two
 * rounding rules: RoundToDigits sends halves to even, while SecondsToTime and NumberToText send
 * them away from zero.
 */
#include "core/Accuracy.h"
#include "core/TimeValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korvane;

namespace {

// Builds the accuracy of one sheet from the hand and electronic digit counts; DeltaDigits takes
// the larger, because the delta is rounded to the longer accuracy.
DigitState Digits(int hand, int electronic)
{
    DigitState digits;
    digits.MTDigits = hand;
    digits.ETDigits = electronic;
    digits.DeltaDigits = std::max(hand, electronic);
    return digits;
}

}  // namespace

TEST(RoundToDigits, HalvesGoToEvenAndStoredDoublesDecide)
{
    struct Case { int digits; double x; double expected; };
    // The stored double decides, not the decimal text. 0.125 is exact and goes to the even 0.12,
    // while 1.005 is stored just below its half and becomes 1. 0.0125 and 0.0135 both end at
    // 0.013, so one must be stored above its half and the other below.
    const Case cases[] = {
        {2, 0.125, 0.12},   {2, 0.375, 0.38},    {0, 2.5, 2},          {0, 3.5, 4},
        {3, 0.0125, 0.013}, {3, 0.0135, 0.013},  {2, 1.005, 1},        {2, -0.125, -0.12},
        {3, -0.0125, -0.013}, {3, 36930.1075, 36930.107}, {6, 1e13 + 0.25, 1e13 + 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " " << c.x);
        EXPECT_EQ(RoundToDigits(c.digits, c.x), c.expected);
    }
}

TEST(RoundToDigits, LeavesValuesBeyondTheIntegerRangeAlone)
{
    // 1e300 lies beyond the integer range and NaN has no integer at all, so both come back
    // unchanged.
    EXPECT_EQ(RoundToDigits(6, 1e300), 1e300);
    EXPECT_TRUE(std::isnan(RoundToDigits(3, std::nan(""))));
}

TEST(SecondsToTime, WritesFieldsPaddedAndRoundsHalvesAwayFromZero)
{
    struct Case { int digits; double x; const char* expected; };
    // A negative time signs every field, so -3725.5 gives -01:-02:-05.500. Seconds that round up
    // to 60 stay 60 and never carry into the minutes, and hours past 99 simply widen.
    const Case cases[] = {
        {3, 65.25, "00:01:05.250"},
        {2, 36930.5, "10:15:30.50"},
        {3, 36735.462, "10:12:15.462"},
        {2, 0, "00:00:00.00"},
        {3, 360000, "100:00:00.000"},
        {3, 3599.9996, "00:59:60.000"},
        {3, -3725.5, "-01:-02:-05.500"},
        {3, -0.05, "00:00:-00.050"},
        {2, 30.125, "00:00:30.13"},      // exact half: away from zero, where printf gives .12
        {2, 30.375, "00:00:30.38"},
        {2, -0.125, "00:00:-00.13"},
        {1, 9.95, "00:00:09.9"},          // 9.95 is stored just below the half
        {2, 59.996, "00:00:60.00"},       // rounds up to 60: no carry into the minutes
        {3, -0.0001, "00:00:-00.000"},    // rounds to zero, keeps its sign
        {6, 36930.000001, "10:15:30.000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " " << c.x);
        EXPECT_EQ(SecondsToTime(c.digits, c.x), c.expected);
    }
}

TEST(TimeToSeconds, ReadsHoursMinutesAndAnySecondsPart)
{
    struct Case { const char* text; double expected; };
    // Fields are added without range checks: 99:99:99.99 is 356400 + 5940 + 99.99 = 362439.99. A
    // leading minus applies to the hours only, so -1:00:00.5 is -3600 + 0.5. The cases holding an
    // underscore read as 0.
    const Case cases[] = {
        {"10:15:30.12", 36930.12}, {"00:01:05.250", 65.25},   {"00:01:5.25", 65.25},
        {"10-15-30.12", 36930.12}, {"99:99:99.99", 362439.99}, {"10:15:300", 37200},
        {"10:15:3_.12", 0},        {"__:__:__.___", 0},       {"10:15:30.12_", 0},
        {"10:15:30", 36930},       {"-1:00:00.5", -3599.5},   {"10:15:30.1234567", 36930.1234567},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeToSeconds(c.text), c.expected);
    }
}

TEST(TimeToSeconds, NamesTheTextThatDoesNotConvert)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"1x:15:30.12", "\"1x\" is an invalid integer"},
        {"10:1 :30.12", "\"1 \" is an invalid integer"},
        {"ab", "\"ab\" is an invalid integer"},
        {"", "\"\" is an invalid integer"},
        {"10:15", "\"\" is an invalid float"},
        {"10:15:3a.12", "\"3a.12\" is an invalid float"},
        {"10:15:30.1.2", "\"30.1.2\" is an invalid float"},
        {"10:15:.", "\".\" is an invalid float"},
        {"10:15:nan", "\"nan\" is an invalid float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TimeToSeconds(c.text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(TimeDelta, PadsTheShorterAccuracyAndRoundsToTheLonger)
{
    struct Case { int hand; int electronic; const char* handText; const char* electronicText; double expected; };
    // The shorter text is padded with zeros to the longer accuracy before it is read. With 2 hand
    // and 3 electronic digits, 10:15:30 becomes 10:15:300, which reads as 37200, and 37200 -
    // 36930.107 = 269.893. Likewise the electronic .215 counts as .2150 against a 4-digit hand
    // time.
    const Case cases[] = {
        {2, 3, "10:15:30.12", "10:15:30.107", 0.013},
        {2, 3, "10:15:3_.12", "10:15:30.107", -36930.107},
        {4, 3, "10:15:30.1234", "10:15:30.107", 0.0164},
        {2, 3, "10:15:30", "10:15:30.107", 269.893},
        {3, 3, "10:00:02.500", "10:00:01.215", 1.285},
        {4, 3, "10:00:01.2345", "10:00:01.215", 0.0195},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handText << " - " << c.electronicText);
        EXPECT_EQ(TimeDelta(Digits(c.hand, c.electronic), c.handText, c.electronicText), c.expected);
    }
}

TEST(TimeDelta, PassesConversionErrorsOn)
{
    EXPECT_THROW(TimeDelta(Digits(0, 0), "10:15:30.12", "abc"), ConversionError);
}

TEST(IsIntAtMost, ComparesSignedIntegersAndRejectsAnythingElse)
{
    struct Case { const char* text; long long bound; bool expected; };
    const Case cases[] = {
        {"23", 23, true}, {"24", 23, false}, {"0_", 23, false}, {"", 59, false}, {"-1", 23, true},
        {"5 ", 59, false}, {" 5", 59, false}, {"a1", 59, false}, {"+7", 59, true}, {"-", 59, false},
        {"99999999999999999999", 59, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntAtMost(c.text, c.bound), c.expected);
    }
}

TEST(NumberToText, FifteenDigitsHalvesAwayAndExponentBelowTenMicro)
{
    struct Case { double x; const char* expected; };
    // Up to 15 significant digits are written plainly, with an E exponent from 1e15 up and under
    // 0.00001. Halves at the 15th digit go away from zero, negative zero prints as 0, and 0.1 +
    // 0.2 prints 0.3 because its error lies past the 15th digit.
    const Case cases[] = {
        {0.013, "0.013"}, {-0.01, "-0.01"}, {0.0164, "0.0164"}, {0, "0"}, {-0.0, "0"},
        {0.08099999999999999, "0.081"}, {0.00001, "0.00001"}, {0.000001, "1E-6"},
        {-0.0000045, "-4.5E-6"}, {36930.107, "36930.107"}, {1.3, "1.3"}, {1.366, "1.366"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {999999999999999.9, "1E15"},
        {1234567890123.125, "1234567890123.13"},     // an exact half at the 15th digit
        {-1234567890123.125, "-1234567890123.13"},
        {1234567890123445.0, "1.23456789012345E15"}, // half at the 15th digit of an integer
        {1234567890123454.75, "1.23456789012345E15"},
        {0.1 + 0.2, "0.3"}, {1e300, "1E300"}, {1.5e-300, "1.5E-300"}, {100, "100"}, {-2.5, "-2.5"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected);
        EXPECT_EQ(NumberToText(c.x), c.expected);
    }
    EXPECT_EQ(NumberToText(std::nan("")), "NAN");
}
