// The Calculate command against the real settings file.

#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/TimeValues.h"
#include "settings/FileIO.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/WorkedExample.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace korvane;
using namespace korvane::test;

namespace {

// The settings file as it stands before each test, with CRLF line ends; every expected file
// content below starts from these exact bytes.
const char* const kStored =
    "[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\nLanguage=English\r\n";

// Builds one section the way the window writes it, taking one column of the worked example through
// the member pointer; Section("Bib", &ExampleRow::bib) gives "[Bib]\r\nBib1=1\r\n" and so on up to
// "Bib10=10\r\n".
std::string Section(const char* name, const char* test::ExampleRow::*column)
{
    std::string text = std::string("[") + name + "]\r\n";
    for (int n = 1; n <= 10; ++n)
        text += name + std::to_string(n) + "=" + test::kWorkedExample[n - 1].*column + "\r\n";
    return text;
}

class CalculateSaves : public testing::Test {
protected:
    // Each test starts from a file that holds only kStored.
    void SetUp() override { WriteFile(file.Path(), kStored); }

    Sheet FilledSheet()
    {
        // The sheet is loaded from whatever the file holds, then the worked example overwrites the
        // ten rows and the missing bib and hand time.
        Sheet sheet = LoadSheet(file, digits);
        test::FillWorkedExample(sheet);
        return sheet;
    }

    TempDir dir;
    settings::SettingsFile file{dir.File("Korvaneconfig.ini")};
    DigitState digits = LoadDigitState(file);
};

}  // namespace

TEST_F(CalculateSaves, WorkedExampleLeavesTheFileTheWindowWouldSave)
{
    Sheet sheet = FilledSheet();
    // ASSERT ends the test here, so the file checks below never run after a refused calculation.
    ASSERT_TRUE(BtCalculateClick(sheet, digits, file));
    // The new sections follow kStored in this order, each after a blank line. The sum is hand
    // minus electronic per row: 0.015+0.014-0.010+0.019+0.011+0.003+0.012-0.012+0.015+0.014 =
    // 0.081. A tenth of it is shown as 0.008, and 10:12:15.47 - 0.008 = 10:12:15.462.
    EXPECT_EQ(ReadFile(file.Path()),
              std::string(kStored) + "\r\n" + Section("Bib", &test::ExampleRow::bib) + "\r\n"
                  + Section("MT", &test::ExampleRow::hand) + "\r\n" + Section("ET", &test::ExampleRow::electronic)
                  + "\r\n[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\nEET=10:12:15.462\r\n"
                  + "\r\n[Calculs]\r\nsumDeltas=0.081\r\nSumdeltasby10=0.008\r\n");

    // The next start restores the same sheet.
    const Sheet restored = LoadSheet(file, LoadDigitState(file));
    EXPECT_EQ(restored.RowEdits[0], "1");
    // Row 1 is 10:00:01.23 - 10:00:01.215 = 0.015.
    EXPECT_EQ(restored.Field(1, RowColumn::Delta), "0.015");
    // Row 3 is 10:02:25.01 - 10:02:25.020 = -0.010, read back without its trailing zero.
    EXPECT_EQ(restored.Field(3, RowColumn::Delta), "-0.01");
    EXPECT_EQ(restored.TEEETCalculated, "10:12:15.462");
    EXPECT_EQ(restored.EDSumDeltas, "0.081");
    EXPECT_EQ(restored.EDSumDeltasby10, "0.008");
}

TEST_F(CalculateSaves, IncompleteSheetLeavesTheFileUntouched)
{
    Sheet sheet = FilledSheet();
    // The underscores leave the row 7 hand time unfinished, so Calculate returns false.
    sheet.Field(7, RowColumn::Hand) = "10:07:2_.__";
    EXPECT_FALSE(BtCalculateClick(sheet, digits, file));
    // The file still matches kStored byte for byte, so the refusal came before any write.
    EXPECT_EQ(ReadFile(file.Path()), kStored);
}

TEST_F(CalculateSaves, FailedWriteEndsTheCommandAtThatWrite)
{
    Sheet sheet = FilledSheet();
    // Makes the settings file read-only, so the first write of the command fails.
    chmod(file.Path().c_str(), 0444);
    EXPECT_THROW(BtCalculateClick(sheet, digits, file), settings::SettingsError);
    EXPECT_EQ(ReadFile(file.Path()), kStored);
    EXPECT_EQ(sheet.EDSumDeltas, "") << "nothing after the failed write happened";
}
