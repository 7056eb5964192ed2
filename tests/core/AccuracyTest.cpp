/*
 * Checks the accuracy table and the text-mask helpers built on it. It covers the labels each
 * TimeKind offers, the mask each row derives from its decimal count, exact per-kind lookup, and
 * the DigitState built from two stored labels. It also covers how MaskedText, RemaskText, FitsMask
 * and ResultFieldText place, lengthen, cut or leave a text. The case tables run in loops under
 * SCOPED_TRACE, so a failing entry reports its mask and text.
 */
#include "core/Accuracy.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(Accuracy, ListsHoldTheirLabelsInTableOrder)
{
    const auto hand = AccuracyLabels(TimeKind::Hand);
    const auto electronic = AccuracyLabels(TimeKind::Electronic);
    EXPECT_EQ(std::vector<std::string_view>(hand.begin(), hand.end()),
              (std::vector<std::string_view>{"1/100", "1/1000", "1/10000", "1/100000", "1/1000000"}));
    EXPECT_EQ(std::vector<std::string_view>(electronic.begin(), electronic.end()),
              (std::vector<std::string_view>{"1/1000", "1/10000", "1/100000", "1/1000000"}));
    // Each mask is derived from its row's decimal count alone: 3 decimals gives
    // "!00:00:00.000;1;_", 6 gives six zeros after the dot.
    for (const auto& row : AccuracyTable())
        EXPECT_EQ(row.mask, "!00:00:00." + std::string(static_cast<std::size_t>(row.decimals), '0') + ";1;_");
}

TEST(Accuracy, LookupIsExactAndPerKind)
{
    // Lookup needs the exact label of the given kind: "1/100" exists only for Hand, and a trailing
    // space is enough to find nothing.
    EXPECT_EQ(LookupAccuracy("1/100", TimeKind::Hand)->decimals, 2);
    EXPECT_FALSE(LookupAccuracy("1/100", TimeKind::Electronic));
    EXPECT_EQ(LookupAccuracy("1/1000000", TimeKind::Electronic)->mask, "!00:00:00.000000;1;_");
    EXPECT_FALSE(LookupAccuracy("1/1000 ", TimeKind::Hand));
    EXPECT_FALSE(LookupAccuracy("xyz", TimeKind::Hand));
}

TEST(Accuracy, DigitStateFollowsTheStoredLabels)
{
    const DigitState usual = DigitStateFromLabels("1/1000", "1/1000");
    EXPECT_EQ(usual.MTDigits, 3);
    EXPECT_EQ(usual.DeltaDigits, 3);
    EXPECT_EQ(usual.MTMask, "!00:00:00.000;1;_");

    // In every case shown, DeltaDigits is the larger of the two digit counts: 2 and 4 give 4, and
    // 3 with an unknown 0 gives 3.
    const DigitState mixed = DigitStateFromLabels("1/100", "1/10000");
    EXPECT_EQ(mixed.MTDigits, 2);
    EXPECT_EQ(mixed.ETDigits, 4);
    EXPECT_EQ(mixed.DeltaDigits, 4);
    EXPECT_EQ(mixed.MTMask, "!00:00:00.00;1;_");
    EXPECT_EQ(mixed.ETMask, "!00:00:00.0000;1;_");

    // "1/100" is no electronic label: that kind stays without digits or mask.
    const DigitState unknown = DigitStateFromLabels("1/1000", "1/100");
    EXPECT_EQ(unknown.ETDigits, 0);
    EXPECT_EQ(unknown.ETMask, "");
    EXPECT_EQ(unknown.DeltaDigits, 3);
}

TEST(MaskedText, PlacesTextPositionByPosition)
{
    struct Case { const char* mask; const char* text; const char* shown; };
    // MaskedText works position by position. A digit slot keeps a digit at the same index and
    // shows '_' for anything else, a literal slot always shows the mask's ':' or '.', and text
    // past the mask's length is dropped. So "-01:-02:-05.500" becomes "_0:__:2_.05_", and
    // "10-15-30,125" gets its separators replaced.
    const Case cases[] = {
        {"!00:00:00.000;1;_", "", "__:__:__.___"},
        {"!00:00:00.000;1;_", "10:15:30.125", "10:15:30.125"},
        {"!00:00:00.000;1;_", "10:15:30.1250", "10:15:30.125"},
        {"!00:00:00.0000;1;_", "  :  :  .   0", "__:__:__.___0"},
        {"!00:00:00.00;1;_", "10:15:30.12", "10:15:30.12"},
        {"!00:00:00.000;1;_", "1_:__:__.___", "1_:__:__.___"},
        {"!00:00:00.000;1;_", "10-15-30,125", "10:15:30.125"},
        {"!00:00:00.000;1;_", "-01:-02:-05.500", "_0:__:2_.05_"},
        {"", "anything at all", "anything at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.text);
        EXPECT_EQ(MaskedText(c.mask, c.text), c.shown);
    }
}

// RemaskText returns raw text that the loop feeds back through MaskedText. Lengthening pads with
// '0' ("125" becomes "1250"). Shortening cuts ("125" becomes "12", not "13").
TEST(RemaskText, LengthensWithZerosAndCutsWithoutRounding)
{
    struct Case { const char* shown; const char* from; const char* to; const char* shownAfter; };
    const Case cases[] = {
        {"10:15:30.125", "!00:00:00.000;1;_", "!00:00:00.0000;1;_", "10:15:30.1250"},
        {"10:15:30.125", "!00:00:00.000;1;_", "!00:00:00.00;1;_", "10:15:30.12"},
        {"10:15:30.12", "!00:00:00.00;1;_", "!00:00:00.000000;1;_", "10:15:30.120000"},
        {"__:__:__.___", "!00:00:00.000;1;_", "!00:00:00.0000;1;_", "__:__:__.___0"},
        {"10:1_:__.___", "!00:00:00.000;1;_", "!00:00:00.000;1;_", "10:1_:__.___"},
        // A field that had no mask gets as many zeros as the new mask is long.
        {"10:15:30.125", "", "!00:00:00.000;1;_", "10:15:30.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " " << c.to);
        EXPECT_EQ(MaskedText(c.to, RemaskText(c.shown, c.from, c.to)), c.shownAfter);
    }
    // With no old mask, one zero is added per character of the new mask string, which is 17
    // characters long. MaskedText later cuts the extra zeros back off.
    EXPECT_EQ(RemaskText("10:15:30.125", "", "!00:00:00.000;1;_"), "10:15:30.125" + std::string(17, '0'));
    // The raw result carries blank slots as spaces, not '_'; only MaskedText turns them back into
    // '_'.
    EXPECT_EQ(RemaskText("__:__:__.___", "!00:00:00.000;1;_", "!00:00:00.00;1;_"), "  :  :  .  ");
}

TEST(ResultFieldText, ShowsATextThatDoesNotFitTheMaskExactlyAsItStands)
{
    struct Case { const char* mask; const char* text; bool fits; const char* shown; };
    // A fitting text is shown masked, and an empty one shows the blank mask. Any other text that
    // fails FitsMask is shown as it stands: a negative seconds field, three hour digits or wrong
    // separators. An empty mask fits any text.
    const Case cases[] = {
        {"!00:00:00.000;1;_", "10:12:15.462", true, "10:12:15.462"},
        {"!00:00:00.000;1;_", "__:__:__.___", true, "__:__:__.___"},
        {"!00:00:00.000;1;_", "", false, "__:__:__.___"},
        {"!00:00:00.000000;1;_", "00:00:-01.012803", false, "00:00:-01.012803"},
        {"!00:00:00.000;1;_", "100:00:00.000", false, "100:00:00.000"},
        {"!00:00:00.000;1;_", "-01:-02:-05.500", false, "-01:-02:-05.500"},
        {"!00:00:00.000;1;_", "10-12-15.462", false, "10-12-15.462"},
        {"", "00:00:-01.012803", true, "00:00:-01.012803"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.text);
        EXPECT_EQ(FitsMask(c.mask, c.text), c.fits);
        EXPECT_EQ(ResultFieldText(c.mask, c.text), c.shown);
    }
    // Re-masking leaves a text that did not fit the old mask as it is.
    EXPECT_EQ(RemaskText("00:00:-01.012803", "!00:00:00.000000;1;_", "!00:00:00.000;1;_"), "00:00:-01.012803");
    EXPECT_EQ(RemaskText("100:00:00.000", "!00:00:00.000;1;_", "!00:00:00.0000;1;_"), "100:00:00.000");
}
