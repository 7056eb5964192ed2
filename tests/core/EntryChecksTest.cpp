/*
 * Tests the checks run when a field is left. KindOfField classifies a field by its name's first
 * three letters. MaskEditExit validates hand and electronic row times and, when an electronic time
 * is complete and in range, recomputes the row's delta and colour. MaskHandTimeExit checks the
 * missing hand time for completeness only. Each CheckResult carries an optional message, a
 * returnFocus flag and an optional delta.
 */
#include "core/Accuracy.h"
#include "core/EntryChecks.h"
#include "core/TimeValues.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(EntryChecks, FieldKindComesFromTheFirstThreeLetters)
{
    EXPECT_EQ(KindOfField("Bib7"), FieldKind::Bib);
    EXPECT_EQ(KindOfField("MTime10"), FieldKind::Hand);
    EXPECT_EQ(KindOfField("ETime1"), FieldKind::Electronic);
    EXPECT_EQ(KindOfField("Delta3"), FieldKind::Delta);
    EXPECT_EQ(KindOfField("TEMissingBib"), FieldKind::Other);
    // A name shorter than a known prefix, or one whose prefix matches no row column, is Other.
    EXPECT_EQ(KindOfField("Et"), FieldKind::Other);
}

TEST(EntryChecks, LeavingARowField)
{
    const DigitState digits = DigitStateFromLabels("1/100", "1/1000");
    struct Case {
        int position;
        const char* name;
        const char* text;
        const char* hand;
        const char* message;  // nullptr: none
        bool returnFocus;
        const char* delta;    // nullptr: not recomputed
        DeltaColour colour;
    };
    // Hours of 24 or more, and minutes or seconds of 60 or more, fail as "Wrong format !" without
    // pulling the focus back. A blank hand time counts as zero: 0 minus 10:15:30.107 gives
    // -36930.107. In the shown cases, only an electronic exit produces a delta, and ETime11 at
    // position 41 gets no check at all.
    const Case cases[] = {
        // incomplete: the focus goes back only when the first position was typed
        {3, "ETime1", "__:__:__.___", "10:15:30.12", "Wrong format !", false, nullptr, DeltaColour::Info},
        {3, "ETime1", "1_:__:__.___", "10:15:30.12", "Wrong format !", true, nullptr, DeltaColour::Info},
        {2, "MTime1", "__:3_:__.__", "", "Wrong format !", false, nullptr, DeltaColour::Info},
        {2, "MTime1", "10:15:30.1_", "", "Wrong format !", true, nullptr, DeltaColour::Info},
        // out of range: the message, the focus moves on, no difference
        {3, "ETime1", "24:00:00.000", "10:15:30.12", "Wrong format !", false, nullptr, DeltaColour::Info},
        {3, "ETime1", "10:60:00.000", "10:15:30.12", "Wrong format !", false, nullptr, DeltaColour::Info},
        {3, "ETime1", "10:00:60.000", "10:15:30.12", "Wrong format !", false, nullptr, DeltaColour::Info},
        {2, "MTime1", "24:00:00.00", "", "Wrong format !", false, nullptr, DeltaColour::Info},
        // complete and plausible
        {2, "MTime1", "23:59:59.99", "", nullptr, false, nullptr, DeltaColour::Info},
        {3, "ETime1", "23:59:59.999", "23:59:59.99", nullptr, false, "-0.009", DeltaColour::Info},
        {3, "ETime1", "10:15:30.107", "10:15:30.12", nullptr, false, "0.013", DeltaColour::Info},
        {3, "ETime1", "10:15:30.107", "10:15:31.50", nullptr, false, "1.393", DeltaColour::Red},
        {39, "ETime10", "10:15:30.107", "__:__:__.__", nullptr, false, "-36930.107", DeltaColour::Red},
        // bibs, differences and the missing bib are not checked
        {1, "Bib1", "1_", "", nullptr, false, nullptr, DeltaColour::Info},
        {4, "Delta1", "_", "", nullptr, false, nullptr, DeltaColour::Info},
        {0, "TEMissingBib", "__:__", "", nullptr, false, nullptr, DeltaColour::Info},
        {41, "ETime11", "__:__", "", nullptr, false, nullptr, DeltaColour::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.text);
        const CheckResult result = MaskEditExit(c.position, c.name, c.text, c.hand, digits);
        EXPECT_EQ(result.message.value_or("(none)"), c.message ? c.message : "(none)");
        EXPECT_EQ(result.returnFocus, c.returnFocus);
        ASSERT_EQ(result.delta.has_value(), c.delta != nullptr);
        if (c.delta) {
            EXPECT_EQ(result.delta->text, c.delta);
            EXPECT_EQ(result.delta->colour, c.colour);
        }
    }
}

TEST(EntryChecks, UnmaskedTimeThatDoesNotConvertRaisesTheConversionError)
{
    const DigitState digits = DigitStateFromLabels("xyz", "xyz");
    // With unknown labels there are no masks, so an unconvertible text reaches the conversion and
    // throws instead of returning a message.
    EXPECT_THROW(MaskEditExit(3, "ETime1", "10:15:30x", "10:15:30", digits), ConversionError);
    // A text too short to hold the fields fails the range test instead.
    EXPECT_EQ(MaskEditExit(3, "ETime1", "1", "", digits).message.value_or(""), "Wrong format !");
}

TEST(EntryChecks, MissingHandTimeLeftIncomplete)
{
    EXPECT_FALSE(MaskHandTimeExit("10:15:30.125").message);
    // An incomplete entry gets a message of its own. returnFocus is set only when the first
    // position was typed, as with the row fields.
    EXPECT_FALSE(MaskHandTimeExit("25:00:00.000").message) << "no range test";
    const CheckResult typed = MaskHandTimeExit("10:1_:__.___");
    EXPECT_EQ(typed.message.value_or(""), "Wrong format for hand time or system B !");
    EXPECT_TRUE(typed.returnFocus);
    EXPECT_FALSE(MaskHandTimeExit("__:_5:__.___").returnFocus);
}
