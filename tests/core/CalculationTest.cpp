/*
 * Runs BtCalculateClick and LoadSheet against an in-memory SettingsAccess that logs every write.
 * The tests check the sums, the EET, the row colours, the order of saved settings, and how
 * incomplete or unconvertible input stops the command. In the Calculate fixture, Use must come
 * before any fill, because it rebuilds the DigitState and replaces the sheet with EmptySheet for
 * those digits. FillEvery or test::FillWorkedExample then puts texts into the rows, and Run
 * executes the command against the fixture's settings.
 */
#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/SettingsAccess.h"
#include "core/TimeValues.h"
#include "support/WorkedExample.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace korvane;

namespace {

// Settings held in memory, remembering every write in order. Names are kept
// as given; the tests use the exact names the calculation writes.
class MemorySettings : public SettingsAccess {
public:
    // A (section, key) pair that was never written returns the fallback, so an empty map behaves
    // like fresh settings.
    std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) override
    {
        const auto found = values.find({std::string(section), std::string(key)});
        return found == values.end() ? std::string(fallback) : found->second;
    }
    // The write is logged as "section/key=value" before it is stored, so tests can check both the
    // order of writes and the final values.
    void WriteSetting(std::string_view section, std::string_view key, std::string_view value) override
    {
        writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
        values[{std::string(section), std::string(key)}] = value;
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    std::vector<std::string> writes;
};

class Calculate : public testing::Test {
protected:
    // Rebuilding the sheet here discards any texts, colours or message left by an earlier run in
    // the same test.
    void Use(const char* handLabel, const char* electronicLabel)
    {
        digits = DigitStateFromLabels(handLabel, electronicLabel);
        sheet = EmptySheet(digits);
    }
    // Every row gets the same times and its own number as bib, and the missing entry gets bib
    // "99". Each test then overrides single fields to set up its case.
    void FillEvery(const char* hand, const char* electronic, const char* missingHand)
    {
        for (int n = 1; n <= kRowCount; ++n) {
            sheet.Field(n, RowColumn::Bib) = std::to_string(n);
            sheet.Field(n, RowColumn::Hand) = hand;
            sheet.Field(n, RowColumn::Electronic) = electronic;
        }
        sheet.TEMissingBib = "99";
        sheet.TEMissingHandTime = missingHand;
    }
    bool Run() { return BtCalculateClick(sheet, digits, settings); }

    DigitState digits;
    Sheet sheet;
    MemorySettings settings;
};

}  // namespace

// The EET is the missing hand time minus the rounded tenth of the delta sum: 10:12:15.470 minus
// 0.008 gives 10:12:15.462. Saves go row by row (Bib, MT, ET), then the three Missing values, then
// the two Calculs values.
TEST_F(Calculate, WorkedExampleGivesTheEetAndSavesInOrder)
{
    Use("1/100", "1/1000");
    test::FillWorkedExample(sheet);
    sheet.Field(3, RowColumn::Delta) = "stale";
    sheet.Colour(3) = DeltaColour::Red;

    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.EDSumDeltas, "0.081");
    EXPECT_EQ(sheet.EDSumDeltasby10, "0.008");
    EXPECT_EQ(sheet.TEEETCalculated, "10:12:15.462");
    EXPECT_FALSE(sheet.LbMessageShown);
    for (int n = 1; n <= kRowCount; ++n)
        EXPECT_EQ(sheet.Colour(n), DeltaColour::Info) << n;
    EXPECT_EQ(sheet.Field(3, RowColumn::Delta), "stale") << "the command recolours but never rewrites a delta";

    std::vector<std::string> expected;
    for (int n = 1; n <= kRowCount; ++n) {
        const std::string i = std::to_string(n);
        expected.push_back("Bib/Bib" + i + "=" + test::kWorkedExample[n - 1].bib);
        expected.push_back("MT/MT" + i + "=" + test::kWorkedExample[n - 1].hand);
        expected.push_back("ET/ET" + i + "=" + test::kWorkedExample[n - 1].electronic);
    }
    for (const char* write : {"Missing/Bib=42", "Missing/HandTime=10:12:15.47", "Missing/EET=10:12:15.462",
                              "Calculs/sumDeltas=0.081", "Calculs/Sumdeltasby10=0.008"})
        expected.emplace_back(write);
    EXPECT_EQ(settings.writes, expected);
}

// Row 1 now differs by 2.52 minus 1.220, which is 1.300 s, so it turns red. The sum becomes 1.366,
// its tenth rounds to 0.137, and the EET becomes 10:12:15.470 minus 0.137, which is 10:12:15.333.
TEST_F(Calculate, RowOneOverOneSecondTurnsRedAndMovesTheEet)
{
    Use("1/100", "1/1000");
    test::FillWorkedExample(sheet);
    sheet.Field(1, RowColumn::Hand) = "10:00:02.52";
    sheet.Field(1, RowColumn::Electronic) = "10:00:01.220";

    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.Colour(1), DeltaColour::Red);
    EXPECT_EQ(sheet.EDSumDeltas, "1.366");
    EXPECT_EQ(sheet.EDSumDeltasby10, "0.137");
    EXPECT_EQ(sheet.TEEETCalculated, "10:12:15.333");
}

// With hand times finer than the electronic ones, the expected sum, tenth and EET are all written
// with three decimals, the electronic count.
TEST_F(Calculate, FinerHandTimesKeepOnlyTheElectronicDecimals)
{
    Use("1/10000", "1/1000");
    FillEvery("10:00:01.2345", "10:00:01.215", "10:12:15.4705");
    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.EDSumDeltas, "0.195");
    EXPECT_EQ(sheet.EDSumDeltasby10, "0.019");
    EXPECT_EQ(sheet.TEEETCalculated, "10:12:15.452");
}

TEST_F(Calculate, CorrectionIsRoundedFromTheStoredQuotient)
{
    // A sum of exactly 0.125: the quotient 0.0125 is held just above the half.
    Use("1/1000", "1/1000");
    FillEvery("10:00:00.000", "10:00:00.000", "10:00:00.000");
    sheet.Field(1, RowColumn::Hand) = "10:00:00.125";
    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.EDSumDeltas, "0.125");
    EXPECT_EQ(sheet.EDSumDeltasby10, "0.013");
    // 10:00:00.000 minus the rounded 0.013 gives 09:59:59.987.
    EXPECT_EQ(sheet.TEEETCalculated, "09:59:59.987");

    // Trailing zeros dropped, and the exponent form for a millionth.
    Use("1/1000000", "1/1000000");
    FillEvery("10:00:00.000000", "10:00:00.000000", "10:00:00.000000");
    sheet.Field(2, RowColumn::Hand) = "10:00:00.000010";
    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.EDSumDeltas, "0.00001");
    EXPECT_EQ(sheet.EDSumDeltasby10, "1E-6");
    // The tenth of 0.00001 is written in exponent form as "1E-6", and subtracting it from 10:00:00
    // gives 09:59:59.999999.
    EXPECT_EQ(sheet.TEEETCalculated, "09:59:59.999999");
}

TEST_F(Calculate, EetThatDoesNotFitTheMaskIsShownSavedAndRestoredAsItStands)
{
    // Just after midnight with a positive correction the EET is negative.
    Use("1/1000000", "1/1000000");
    FillEvery("10:00:01.012803", "10:00:00.000000", "00:00:00.000000");
    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.EDSumDeltasby10, "1.012803");
    // 00:00:00 minus 1.012803 is not wrapped past midnight; the seconds field itself goes
    // negative.
    EXPECT_EQ(sheet.TEEETCalculated, "00:00:-01.012803");
    EXPECT_EQ((settings.values[{"Missing", "EET"}]), "00:00:-01.012803");
    EXPECT_EQ(LoadSheet(settings, digits).TEEETCalculated, "00:00:-01.012803");

    // And one of 100 hours or more.
    Use("1/1000", "1/1000");
    FillEvery("10:00:00.000", "10:00:00.000", "99:99:99.999");
    ASSERT_TRUE(Run());
    // Fields above their usual range are added up arithmetically. 99 h, 99 min and 99.999 s make
    // 362439.999 s, shown as 100:40:39.999 because the correction is zero.
    EXPECT_EQ(sheet.TEEETCalculated, "100:40:39.999");
}

// Each delta is hand time minus electronic time. Exactly plus or minus 1.000 s stays Info, while
// 1.001 and -1.200 turn red.
TEST_F(Calculate, ColourTurnsRedOnlyStrictlyBeyondOneSecond)
{
    Use("1/1000", "1/1000");
    FillEvery("10:00:00.000", "10:00:00.000", "10:00:00.000");
    const std::pair<const char*, DeltaColour> cases[] = {
        {"10:00:01.000", DeltaColour::Info}, {"09:59:59.000", DeltaColour::Info},
        {"10:00:01.001", DeltaColour::Red},  {"09:59:58.800", DeltaColour::Red},
    };
    for (int i = 0; i < 4; ++i)
        sheet.Field(i + 1, RowColumn::Hand) = cases[i].first;
    ASSERT_TRUE(Run());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sheet.Colour(i + 1), cases[i].second) << cases[i].first;
}

// The row without a bib still counts toward the 0.081 sum. Its three writes are skipped, so the 32
// writes are nine rows of three plus the five closing writes.
TEST_F(Calculate, RowWithoutBibCountsButIsNotSaved)
{
    Use("1/100", "1/1000");
    test::FillWorkedExample(sheet);
    sheet.Field(4, RowColumn::Bib) = "";
    settings.values[{"MT", "MT4"}] = "old";
    ASSERT_TRUE(Run());
    EXPECT_EQ(sheet.EDSumDeltas, "0.081");
    EXPECT_EQ(settings.values.at({"MT", "MT4"}), "old");
    EXPECT_EQ(settings.values.count({"Bib", "Bib4"}), 0u);
    EXPECT_EQ(settings.writes.size(), 32u);
}

TEST_F(Calculate, IncompleteMissingHandTimeStopsWithItsMessage)
{
    Use("1/100", "1/1000");
    test::FillWorkedExample(sheet);
    sheet.TEMissingHandTime = "10:12:1_.__";
    sheet.Field(5, RowColumn::Electronic) = "10:04:5_.___";
    const Sheet before = sheet;
    int translations = 0;
    // The callback is counted to show that the translation step runs once even when the command
    // stops before calculating.
    const bool calculated = BtCalculateClick(sheet, digits, settings, [&](Sheet&) { ++translations; });

    EXPECT_FALSE(calculated);
    EXPECT_EQ(translations, 1);
    EXPECT_TRUE(sheet.LbMessageShown);
    // Row 5 is incomplete too, but the message shown is the missing hand time's. IncompleteFields
    // lists the missing hand time first.
    EXPECT_EQ(sheet.LbMessageText, "Missing Hand Time ??");
    EXPECT_EQ(sheet.EDSumDeltas, before.EDSumDeltas);
    EXPECT_EQ(sheet.TEEETCalculated, before.TEEETCalculated);
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_EQ(IncompleteFields(sheet), (std::vector<std::string>{"TEMissingHandTime", "ETime5"}));
}

// Rows 3 and 10 are both tried, and the earlier message text is replaced. The empty EDSumDeltas
// shows that nothing was calculated on the sheet Use had just rebuilt.
TEST_F(Calculate, IncompleteRowShowsWrongFormatWhateverTheLineHeld)
{
    for (int incompleteRow : {3, 10}) {
        SCOPED_TRACE(incompleteRow);
        Use("1/100", "1/1000");
        test::FillWorkedExample(sheet);
        sheet.Field(incompleteRow, RowColumn::Electronic) = "__:__:__.___";
        sheet.LbMessageText = "Missing Hand Time ??";
        settings.writes.clear();

        EXPECT_FALSE(Run());
        EXPECT_TRUE(sheet.LbMessageShown);
        EXPECT_EQ(sheet.LbMessageText, "Wrong format !");
        EXPECT_EQ(sheet.EDSumDeltas, "");
        EXPECT_TRUE(settings.writes.empty());
    }
}

TEST_F(Calculate, UnmaskedFieldThatDoesNotConvertStopsMidway)
{
    // An unknown stored accuracy leaves the electronic fields without a mask.
    Use("1/1000", "xyz");
    FillEvery("10:00:00.000", "10:00:00.000", "10:00:00.000");
    sheet.Field(2, RowColumn::Electronic) = "10:00:0x";
    EXPECT_THROW(Run(), ConversionError);
    // Row 1 is saved with three writes before row 2 fails to convert. This shows that saving and
    // converting go row by row.
    EXPECT_EQ(settings.writes.size(), 3u) << "row 1 stays saved, nothing after row 2 is";
    EXPECT_EQ(sheet.EDSumDeltas, "");

    // A missing hand time that does not convert: the sums are shown, the EET
    // and the final settings are not.
    Use("1/1000", "xyz");
    FillEvery("10:00:00.000", "10:00:00", "bad");
    sheet.TEEETCalculated = "earlier";
    settings.writes.clear();
    try {
        Run();
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "\"ba\" is an invalid integer");
    }
    // All 30 row writes and the displayed sums happen before the missing hand time is converted.
    // The EET and the five closing writes come after it, so they never happen.
    EXPECT_EQ(sheet.EDSumDeltas, "0");
    EXPECT_EQ(sheet.TEEETCalculated, "earlier");
    EXPECT_EQ(settings.writes.size(), 30u);
}

// LoadSheet restores each stored text and recomputes every delta as hand minus electronic. A row
// with a missing bib still loads its times and delta. A row missing a time gets the blank mask and
// an empty delta, and an exact 1 s difference is written "1" and stays Info.
TEST(LoadRow, RestoresTextsAndTheDifferenceOfTheStoredTimes)
{
    MemorySettings settings;
    settings.values = {
        {{"MT", "MT1"}, "10:00:01.230"}, {{"ET", "ET1"}, "10:00:01.215"},
        {{"Bib", "Bib2"}, "17"}, {{"MT", "MT2"}, "10:00:02.500"}, {{"ET", "ET2"}, "10:00:01.215"},
        {{"MT", "MT3"}, "10:00:02.215"}, {{"ET", "ET3"}, "10:00:01.215"},
        {{"MT", "MT4"}, "10:00:02.215"},
        // Stored with more decimals than the field shows: the difference uses the stored text.
        {{"MT", "MT5"}, "10:00:01.2306"}, {{"ET", "ET5"}, "10:00:01.215"},
    };
    const DigitState digits = DigitStateFromLabels("1/1000", "1/1000");
    Sheet sheet = LoadSheet(settings, digits);

    EXPECT_EQ(sheet.Field(1, RowColumn::Bib), "");
    EXPECT_EQ(sheet.Field(1, RowColumn::Delta), "0.015");
    EXPECT_EQ(sheet.Colour(1), DeltaColour::Info);
    EXPECT_EQ(sheet.Field(2, RowColumn::Bib), "17");
    EXPECT_EQ(sheet.Field(2, RowColumn::Delta), "1.285");
    EXPECT_EQ(sheet.Colour(2), DeltaColour::Red);
    EXPECT_EQ(sheet.Field(3, RowColumn::Delta), "1");
    EXPECT_EQ(sheet.Colour(3), DeltaColour::Info);
    EXPECT_EQ(sheet.Field(4, RowColumn::Hand), "10:00:02.215");
    EXPECT_EQ(sheet.Field(4, RowColumn::Electronic), "__:__:__.___");
    EXPECT_EQ(sheet.Field(4, RowColumn::Delta), "");
    // The field shows the stored text cut to three decimals. The delta, however, uses
    // 10:00:01.2306 minus 10:00:01.215, which is 0.0156, rounded to 0.016.
    EXPECT_EQ(sheet.Field(5, RowColumn::Hand), "10:00:01.230");
    EXPECT_EQ(sheet.Field(5, RowColumn::Delta), "0.016");
    EXPECT_EQ(sheet.TEMissingHandTime, "__:__:__.___");
    EXPECT_FALSE(sheet.LbMessageShown);
}
