/*
 * Checks the journal of calculations, a file of JSON records with one record per line, appended
 * next to the settings file. Each test builds records from the worked example with Example,
 * appends them with AppendToJournal and reads them back with ReadJournal. The returned contents
 * number the whole records from 1 and count the damaged lines apart. Other tests cut a line short,
 * kill a writer mid-append, or point at a missing folder or a folder.
 */
#include "core/Accuracy.h"
#include "core/Journal.h"
#include "settings/JournalFile.h"
#include "support/TempDir.h"
#include "support/WorkedExample.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvane;
using korvane::test::ReadFile;
using korvane::test::WriteFile;

namespace {

// Builds a record from the worked example with the results already filled in. Only the missing bib
// varies, so the records can be told apart after reading.
JournalRecord Example(const std::string& missingBib)
{
    // Hand times are kept to hundredths and electronic times to thousandths, as the worked
    // example's columns are written.
    const DigitState digits = DigitStateFromLabels("1/100", "1/1000");
    Sheet sheet = EmptySheet(digits);
    test::FillWorkedExample(sheet);
    sheet.TEMissingBib = missingBib;
    sheet.TEEETCalculated = "10:12:15.462";
    sheet.EDSumDeltas = "0.081";
    sheet.EDSumDeltasby10 = "0.008";
    // Row 3 is marked red so that the colour's trip through the journal can be checked.
    sheet.Colour(3) = DeltaColour::Red;
    return RecordOfCalculation(sheet, digits, "1/100", "1/1000");
}

}  // namespace

TEST(Journal, RecordsReadBackWholeAndNumberedOldestFirst)
{
    test::TempDir dir;
    // The journal path comes from the settings path: same folder, with the name
    // Korvanejournal.jsonl.
    const std::string path = JournalPathFor(dir.File("Korvaneconfig.ini"));
    EXPECT_EQ(path, dir.File("Korvanejournal.jsonl"));
    // A journal that does not exist yet reads as no records rather than an error.
    EXPECT_TRUE(ReadJournal(path).records.empty()) << "no journal yet";
    AppendToJournal(path, Example("42"));
    // A bib with a blank and double quotes checks that text is escaped in the JSON and read back
    // unchanged.
    AppendToJournal(path, Example("7 \"quoted\""));
    const JournalContents journal = ReadJournal(path);
    ASSERT_EQ(journal.records.size(), 2u);
    EXPECT_EQ(journal.damagedLines, 0);
    const JournalRecord& first = journal.records[0];
    // Numbers follow file order and start at 1.
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.missingBib, "42");
    EXPECT_EQ(first.rows[0].delta, "0.015");
    EXPECT_EQ(first.rows[2].delta, "-0.01");
    EXPECT_TRUE(first.rows[2].red);
    EXPECT_EQ(first.eet, "10:12:15.462");
    EXPECT_EQ(first.mtAccuracy, "1/100");
    EXPECT_EQ(first.version, "1.3.2");
    // 25 characters fit a date and time to the second with a UTC offset in the form hh:mm.
    EXPECT_EQ(first.time.size(), 25u) << first.time;  // 2026-12-16T10:12:15+01:00
    EXPECT_EQ(journal.records[1].missingBib, "7 \"quoted\"");
    // The first newline falls just after the first record's JSON, so a record holds no line break
    // of its own.
    EXPECT_EQ(ReadFile(path).find("\n"), RecordJson(Example("42")).size()) << "one record a line";

    // A record converts back into a sheet with the same times, colours and results.
    const Sheet sheet = SheetOfRecord(first);
    EXPECT_EQ(sheet.Field(1, RowColumn::Hand), "10:00:01.23");
    EXPECT_EQ(sheet.Colour(3), DeltaColour::Red);
    EXPECT_EQ(sheet.EDSumDeltasby10, "0.008");
}

TEST(Journal, ALineCutShortIsSkippedAndTheNextAppendStartsANewOne)
{
    test::TempDir dir;
    const std::string path = dir.File("Korvanejournal.jsonl");
    AppendToJournal(path, Example("1"));
    const std::string whole = RecordJson(Example("2"));
    // Appends half of a record with no newline, as a writer stopped mid-line would leave it.
    WriteFile(path, ReadFile(path) + whole.substr(0, whole.size() / 2));  // a crash in the middle
    // The append has to start on a new line; otherwise record 3 would join the cut half and be
    // lost as one damaged line.
    AppendToJournal(path, Example("3"));
    const JournalContents journal = ReadJournal(path);
    ASSERT_EQ(journal.records.size(), 2u);
    EXPECT_EQ(journal.damagedLines, 1);
    EXPECT_EQ(journal.records[0].missingBib, "1");
    EXPECT_EQ(journal.records[1].missingBib, "3");
    EXPECT_EQ(journal.records[1].number, 2) << "whole records only are counted";
}

TEST(Journal, AppendingUnderKillNineKeepsEveryEarlierRecord)
{
    test::TempDir dir;
    const std::string path = dir.File("Korvanejournal.jsonl");
    JournalRecord large = Example("0");
    // 65536 '9' characters make each write long, so a kill is more likely to land inside one.
    large.missingHand = std::string(1 << 16, '9');  // long lines widen the window for the kill
    int kills = 0;
    // kills counts every attempt, so it ends at 40.
    for (int attempt = 0; attempt < 40; ++attempt, ++kills) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;)
                AppendToJournal(path, large);
        }
        // Waits between 5 ms and 23 ms, from 5000 + (attempt % 10) * 2000 microseconds, to vary
        // where the kill lands.
        usleep(static_cast<useconds_t>(5000 + attempt % 10 * 2000));
        kill(child, SIGKILL);
        // Reaping the child before the next fork keeps two writers from appending at once.
        waitpid(child, nullptr, 0);
    }
    // An append after all the kills must still give a readable record at the end.
    AppendToJournal(path, Example("last"));
    const JournalContents journal = ReadJournal(path);
    ASSERT_FALSE(journal.records.empty());
    EXPECT_EQ(journal.records.back().missingBib, "last");
    for (std::size_t i = 0; i + 1 < journal.records.size(); ++i)
        EXPECT_EQ(journal.records[i].missingHand.size(), std::size_t(1) << 16);
    // A record goes out in one write, so a kill rarely cuts one; when it
    // does, it cuts only the line it was writing (the cut-line test shows how
    // such a line is reported).
    EXPECT_LE(journal.damagedLines, kills);
    // At least one earlier whole record survived alongside the last one.
    EXPECT_GE(journal.records.size(), 2u);
}

TEST(Journal, AJournalThatCannotBeWrittenSaysSo)
{
    test::TempDir dir;
    // A missing folder makes the append throw JournalError instead of creating the folder.
    EXPECT_THROW(AppendToJournal(dir.File("no-folder/Korvanejournal.jsonl"), Example("1")), JournalError);
    // A folder in place of the journal is an error, unlike a missing file.
    EXPECT_THROW(ReadJournal(dir.Path()), JournalError) << "a folder";
}
