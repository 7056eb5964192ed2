/*
 * Checks how timing-system CSV exports are read and how ten reference competitors are chosen
 * around one missing electronic time. ReadTimingExport turns text into ExportRow values with
 * optional hand and electronic times. It handles separators, quoting, headers in three languages,
 * an optional column choice and a start order. PickTen then works on those rows in start order: it
 * either reports every row it passed over with a reason or throws PickRefused. Helpers build
 * synthetic exports, so each case differs only in which bibs lack an electronic time.
 */
#include "core/TimingExport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {

// Collects bibs in pick order, so that a whole selection compares in one assertion.
std::vector<std::string> Bibs(const std::vector<const ExportRow*>& rows)
{
    std::vector<std::string> bibs;
    for (const ExportRow* row : rows)
        bibs.push_back(row->bib);
    return bibs;
}

// An export of competitors 1..n in start order, all with both times, but
// for the bibs listed in `without` (no electronic time) and the forerunners.
std::string Export(int count, std::initializer_list<int> without = {}, std::initializer_list<const char*> forerunners = {})
{
    // Forerunner rows come first with identical times. Each bib then gets second bib % 60,
    // zero-padded below 10, with 2 hand digits and 3 electronic digits.
    std::string csv = "Bib,Hand,Electronic\n";
    for (const char* forerunner : forerunners)
        csv += std::string(forerunner) + ",10:00:00.00,10:00:00.000\n";
    for (int bib = 1; bib <= count; ++bib) {
        const bool missing = std::find(without.begin(), without.end(), bib) != without.end();
        csv += std::to_string(bib) + ",10:00:" + (bib < 10 ? "0" : "") + std::to_string(bib % 60) + ".12,"
               + (missing ? "" : "10:00:" + std::string(bib < 10 ? "0" : "") + std::to_string(bib % 60) + ".105") + "\n";
    }
    return csv;
}

}  // namespace

TEST(TimingExport, TimesAsTimingSystemsPrintThem)
{
    struct Case { const char* text; const char* sheet3; };
    // SheetText(n) writes n decimals by cutting or zero-padding. The reader fills in missing hours
    // and takes bare seconds, so 930.125 is 15 minutes 30.125 seconds. It also accepts a comma as
    // the decimal point and trims surrounding spaces.
    const Case cases[] = {
        {"10:15:30.125", "10:15:30.125"}, {"10:15:30.1", "10:15:30.100"}, {"10:15:30.123456", "10:15:30.123"},
        {"9:05:07.5", "09:05:07.500"}, {"15:30.125", "00:15:30.125"}, {"930.125", "00:15:30.125"},
        {"36930,12", "10:15:30.120"}, {"10:15:30", "10:15:30.000"}, {" 10:15:30.125 ", "10:15:30.125"},
    };
    for (const Case& c : cases) {
        const auto time = ParseExportTime(c.text);
        ASSERT_TRUE(time) << c.text;
        EXPECT_EQ(time->SheetText(3), c.sheet3) << c.text;
    }
    EXPECT_EQ(ParseExportTime("10:15:30.125")->SheetText(2), "10:15:30.12") << "cut, not rounded";
    EXPECT_EQ(ParseExportTime("10:15:30.1")->SheetText(6), "10:15:30.100000");
    // Minutes of 60, seconds of 61, a fourth field, hours of 100, a negative value and an empty
    // field all give no time.
    for (const char* bad : {"", "DNF", "10:60:00.0", "10:15:61", "1:2:3:4", "10:15:30.1x", "100:00:00", "-5.0", "10::30"})
        EXPECT_FALSE(ParseExportTime(bad)) << bad;
}

TEST(TimingExport, ReadsEverySeparatorQuotingAndTheThreeLanguagesHeaders)
{
    struct Case { const char* name; std::string csv; };
    // In the quoted case the bib is found under BIB among other columns, System B is read as hand
    // and System A as electronic, and a doubled quote sits inside a quoted name.
    const Case cases[] = {
        {"comma", "Bib,Hand,Electronic\r\n7,10:00:01.23,10:00:01.215\r\n"},
        {"semicolon and BOM", "\xEF\xBB\xBF" "Dossard;Temps manuel;\xC3\x89lectronique\n7;10:00:01.23;10:00:01.215\n"},
        {"tab", "Startnummer\tHandzeit\tElektronisch\n7\t10:00:01.23\t10:00:01.215\n"},
        {"quotes", "\"Name, First\",\"BIB\",\"System B\",\"System A\"\n\"Huber, \"\"Sepp\"\"\",\"7\",10:00:01.23,10:00:01.215\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = ReadTimingExport(c.csv);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].bib, "7");
        EXPECT_EQ(rows[0].hand->SheetText(2), "10:00:01.23");
        EXPECT_EQ(rows[0].electronic->SheetText(3), "10:00:01.215");
    }
    // Start order from an order column, or from the start time.
    auto rows = ReadTimingExport("Order,Bib,Hand,Electronic\n2,B,,\n1,A,,\n3,C,,\n");
    // With an Order column the rows are sorted by it, not kept in file order.
    EXPECT_EQ(rows[0].bib, "A");
    EXPECT_EQ(rows[2].bib, "C");
    rows = ReadTimingExport("Bib;Start;Hand;Electronic\n1;10:02:00;;\n2;10:01:00;;\n");
    EXPECT_EQ(rows[0].bib, "2");
}

TEST(TimingExport, UnknownHeadersAreMappedAndBadCellsNamed)
{
    const std::string csv = "No;Chrono manuel;Chrono A;Rang\n5;10:00:01.23;10:00:01.215;2\n6;10:00:02.23;zz;1\n";
    EXPECT_THROW(ReadTimingExport(csv), ExportError);
    try {
        // Columns are chosen by 1-based position or by header name. The error counts the header as
        // row 1, so row 3 is the second data row.
        ReadTimingExport(csv, ParseColumnChoice("bib=1,hand=Chrono manuel,electronic=3,order=Rang"));
        ADD_FAILURE() << "a cell that is no time was read";
    } catch (const ExportError& error) {
        EXPECT_STREQ(error.what(), "Row 3, column \"Chrono A\": \"zz\" is not a time.");
    }
    const auto rows = ReadTimingExport("No;Chrono manuel;Chrono A;Rang\n5;10:00:01.23;;2\n6;10:00:02.23;10:00:01.215;1\n",
                                       ParseColumnChoice("bib=1,hand=Chrono manuel,electronic=3,order=Rang"));
    // Rang sorts the rows, so bib 6, ranked 1, comes first even though bib 5 is above it in the
    // file.
    EXPECT_EQ(rows[0].bib, "6");
    EXPECT_THROW(ParseColumnChoice("bib"), ExportError);
    EXPECT_THROW(ParseColumnChoice("size=3"), ExportError);
    EXPECT_THROW(ReadTimingExport(csv, ParseColumnChoice("bib=9,hand=2,electronic=3")), ExportError);
}

TEST(TimingExport, PicksTheFiveBeforeAndTheFiveAfter)
{
    struct Case {
        const char* name;
        std::string csv;
        const char* missing;
        std::vector<std::string> picked;
    };
    // The pick takes five on each side when there is room. Near an end the short side is made up
    // from the other, so missing bib 3 takes 1 and 2 before it and eight after. Rows without an
    // electronic time are skipped, and the window reaches past them.
    const Case cases[] = {
        {"in the middle", Export(20, {10}), "10", {"5", "6", "7", "8", "9", "11", "12", "13", "14", "15"}},
        {"at the start", Export(20, {1}), "1", {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"near the start", Export(20, {3}), "3", {"1", "2", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"at the end", Export(20, {20}), "20", {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
        {"rows without a time are passed over", Export(20, {10, 8, 12}), "10",
         {"4", "5", "6", "7", "9", "11", "13", "14", "15", "16"}},
        {"forerunners never count", Export(11, {1}, {"F1", "VL2"}), "1",
         {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = ReadTimingExport(c.csv);
        const Pick pick = PickTen(rows, c.missing);
        EXPECT_EQ(pick.missing->bib, c.missing);
        EXPECT_EQ(Bibs(pick.picked), c.picked);
        // The picked rows, the skipped rows and the missing row together account for every row.
        EXPECT_EQ(pick.picked.size() + pick.skipped.size() + 1, rows.size()) << "every other row says why";
    }
    const auto rows = ReadTimingExport(Export(11, {1}, {"F1"}));
    const Pick pick = PickTen(rows, "1");
    EXPECT_EQ(pick.skipped.size(), 1u);
    EXPECT_EQ(pick.skipped[0].row->bib, "F1");
    EXPECT_EQ(pick.skipped[0].reason, "forerunner");
    EXPECT_EQ(FirstMissingBib(rows), "1");
}

TEST(TimingExport, APickThatCannotBeMadeIsRefusedWithItsReason)
{
    struct Case { std::string csv; const char* bib; const char* reason; };
    // Ten rows with one missing leave only nine others, fewer than ten. The other cases refuse a
    // bib that is absent, already timed, untimed by hand, or a forerunner.
    const Case cases[] = {
        {Export(10, {5}), "5", "Only 9 competitors"},
        {Export(20, {5}), "99", "Bib 99 is not in the export"},
        {Export(20, {5}), "6", "already has an electronic time"},
        {"Bib,Hand,Electronic\n1,,\n", "1", "has no hand time"},
        {Export(20, {5}, {"F1"}), "F1", "is a forerunner"},
    };
    for (const Case& c : cases) {
        try {
            PickTen(ReadTimingExport(c.csv), c.bib);
            ADD_FAILURE() << c.bib;
        } catch (const PickRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
    }
}

TEST(TimingExport, ARealisticRunOfSixtyCompetitors)
{
    const auto rows = ReadTimingExport(test::ReadFile(KORVANE_TEST_DATA "/slalom-run1.csv"));
    ASSERT_EQ(rows.size(), 62u);
    EXPECT_EQ(FirstMissingBib(rows), "27");
    const Pick pick = PickTen(rows, "27");
    EXPECT_EQ(Bibs(pick.picked), (std::vector<std::string>{"22", "23", "24", "25", "26", "28", "29", "30", "31", "32"}));
    EXPECT_EQ(rows[0].forerunner, true);
}
