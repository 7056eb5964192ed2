// Runs the built korvane-cli on settings files, as a timekeeper would.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace korvane::test;

namespace {

struct CliRun {
    int status = -1;
    std::string out;
};

CliRun Cli(const std::string& arguments, const std::string& folder)
{
    const std::string command = "cd '" + folder + "' && '" KORVANE_CLI "' " + arguments + " 2>&1";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (const auto got = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const char* const kSheet =
    "[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n\r\n"
    "[Bib]\r\nBib1=1\r\nBib2=2\r\nBib3=3\r\nBib4=4\r\nBib5=5\r\nBib6=6\r\nBib7=7\r\nBib8=8\r\nBib9=9\r\nBib10=10\r\n\r\n"
    "[MT]\r\nMT1=10:00:02.52\r\nMT2=10:01:12.40\r\nMT3=10:02:25.01\r\nMT4=10:03:40.55\r\nMT5=10:04:58.72\r\n"
    "MT6=10:06:10.08\r\nMT7=10:07:21.66\r\nMT8=10:08:33.90\r\nMT9=10:09:47.31\r\nMT10=10:11:02.14\r\n\r\n"
    "[ET]\r\nET1=10:00:01.220\r\nET2=10:01:12.386\r\nET3=10:02:25.020\r\nET4=10:03:40.531\r\nET5=10:04:58.709\r\n"
    "ET6=10:06:10.077\r\nET7=10:07:21.648\r\nET8=10:08:33.912\r\nET9=10:09:47.295\r\nET10=10:11:02.126\r\n\r\n"
    "[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\n";

class KorvaneCli : public testing::Test {
protected:
    TempDir dir;
    const std::string file = dir.File("Korvaneconfig.ini");
};

}  // namespace

TEST_F(KorvaneCli, CalculatesTheStoredSheetAndSavesTheResults)
{
    WriteFile(file, kSheet);
    const CliRun run = Cli("calc --json", dir.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.out.starts_with(
        "{\"rows\": [{\"bib\": \"1\", \"hand\": \"10:00:02.52\", \"electronic\": \"10:00:01.220\", \"delta\": \"1.3\", "
        "\"red\": true}, ")) << run.out;
    EXPECT_NE(run.out.find("{\"bib\": \"3\", \"hand\": \"10:02:25.01\", \"electronic\": \"10:02:25.020\", "
                           "\"delta\": \"-0.01\", \"red\": false}"), std::string::npos);
    EXPECT_NE(run.out.find("], \"sum\": \"1.366\", \"correction\": \"0.137\", \"eet\": \"10:12:15.333\"}\n"),
              std::string::npos) << run.out;
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("EET=10:12:15.333\r\n\r\n[Calculs]\r\nsumDeltas=1.366\r\nSumdeltasby10=0.137\r\n"),
              std::string::npos) << saved;

    const CliRun table = Cli("calc --file Korvaneconfig.ini", dir.Path());
    ASSERT_EQ(table.status, 0) << table.out;
    EXPECT_NE(table.out.find("1    1         10:00:02.52       10:00:01.220      1.3  (red: over 1 second)\n"),
              std::string::npos) << table.out;
    EXPECT_NE(table.out.find("EET:                10:12:15.333\n"), std::string::npos) << table.out;
}

TEST_F(KorvaneCli, IncompleteSheetExitsTwoAndWritesNothing)
{
    std::string sheet = kSheet;
    sheet.replace(sheet.find("HandTime=10:12:15.47"), 20, "HandTime=10:12:1");
    WriteFile(file, sheet);
    const CliRun run = Cli("calc --file '" + file + "'", "/");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "Missing Hand Time ??\nIncomplete fields: TEMissingHandTime\n");
    EXPECT_EQ(ReadFile(file), sheet);

    const std::string noRows = "[Missing]\r\nHandTime=10:12:15.470\r\n";
    WriteFile(file, noRows);
    const CliRun json = Cli("calc --json", dir.Path());
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.out.substr(0, 69), "{\"message\": \"Wrong format !\", \"incomplete\": [\"MTime1\", \"ETime1\", \"MTi");
    EXPECT_EQ(ReadFile(file), noRows);
}

TEST_F(KorvaneCli, ConversionAndFileErrorsHaveTheirOwnExitCodes)
{
    // An accuracy that is no label leaves the fields unmasked, so a bad text reaches the arithmetic.
    WriteFile(file, "[Parametres]\r\nMT_accuracy=xyz\r\nET_accuracy=xyz\r\n\r\n[Missing]\r\nHandTime=1x:00:00\r\n");
    const CliRun conversion = Cli("calc", dir.Path());
    EXPECT_EQ(conversion.status, 3);
    EXPECT_EQ(conversion.out, "\"1x\" is an invalid integer\n");

    WriteFile(file, kSheet);
    chmod(file.c_str(), 0444);
    const CliRun readOnly = Cli("calc", dir.Path());
    EXPECT_EQ(readOnly.status, 4);
    EXPECT_EQ(readOnly.out, "Cannot write the settings file \"" + file + "\": the file is read-only\n");

    EXPECT_EQ(Cli("calc --file " + dir.Path(), "/").status, 4) << "a folder is no settings file";
    EXPECT_EQ(Cli("calc --bogus", "/").status, 1);
    const CliRun help = Cli("--help", "/");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("korvane-cli calc [--file PATH] [--json]"), std::string::npos);
}

TEST_F(KorvaneCli, EetThatDoesNotFitItsMaskIsPrintedAndSavedAsItStands)
{
    std::string sheet = "[Parametres]\r\nMT_accuracy=1/1000000\r\nET_accuracy=1/1000000\r\n\r\n";
    std::string bibs = "[Bib]\r\n", hands = "[MT]\r\n", electronics = "[ET]\r\n";
    for (int n = 1; n <= 10; ++n) {
        const std::string i = std::to_string(n);
        bibs += "Bib" + i + "=" + i + "\r\n";
        hands += "MT" + i + "=10:00:01.012803\r\n";
        electronics += "ET" + i + "=10:00:00.000000\r\n";
    }
    WriteFile(file, sheet + bibs + "\r\n" + hands + "\r\n" + electronics + "\r\n[Missing]\r\nBib=7\r\nHandTime=00:00:00.000000\r\n");
    const CliRun run = Cli("calc", dir.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("EET:                00:00:-01.012803\n"), std::string::npos) << run.out;
    EXPECT_NE(ReadFile(file).find("EET=00:00:-01.012803\r\n"), std::string::npos);
}
