// Runs the built korvane-cli on settings files, as a timekeeper would.

#include "support/Peers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace korvane::test;

namespace {

// status is -1 when the program did not exit normally; out holds stdout and stderr together.
struct CliRun {
    int status = -1;
    std::string out;
};

// Runs through the shell: the cd makes relative names such as the default settings file resolve in
// folder, and environment is put before the program, e.g. "KORVANE_INSTALL_CONFIG='...' " or "env
// -u LC_ALL LC_TIME=de_DE.UTF-8 ". Arguments reach the shell as they are, so callers quote paths
// themselves.
CliRun Cli(const std::string& arguments, const std::string& folder, const std::string& environment = "")
{
    const std::string command = "cd '" + folder + "' && " + environment + "'" KORVANE_CLI "' " + arguments + " 2>&1";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (const auto got = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), got);
    // pclose gives a wait status, decoded into the exit code.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Ten competitors with hand and electronic times, and missing competitor 42 with a hand time only.
const char* const kSheet =
    "[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n\r\n"
    "[Bib]\r\nBib1=1\r\nBib2=2\r\nBib3=3\r\nBib4=4\r\nBib5=5\r\nBib6=6\r\nBib7=7\r\nBib8=8\r\nBib9=9\r\nBib10=10\r\n\r\n"
    "[MT]\r\nMT1=10:00:02.52\r\nMT2=10:01:12.40\r\nMT3=10:02:25.01\r\nMT4=10:03:40.55\r\nMT5=10:04:58.72\r\n"
    "MT6=10:06:10.08\r\nMT7=10:07:21.66\r\nMT8=10:08:33.90\r\nMT9=10:09:47.31\r\nMT10=10:11:02.14\r\n\r\n"
    "[ET]\r\nET1=10:00:01.220\r\nET2=10:01:12.386\r\nET3=10:02:25.020\r\nET4=10:03:40.531\r\nET5=10:04:58.709\r\n"
    "ET6=10:06:10.077\r\nET7=10:07:21.648\r\nET8=10:08:33.912\r\nET9=10:09:47.295\r\nET10=10:11:02.126\r\n\r\n"
    "[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\n";

// Every test gets a fresh folder; file carries the default name, so runs without --file find it
// there.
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
    // Bib 1 is red because its delta, 1.3 seconds, is over one second.
    EXPECT_TRUE(run.out.starts_with(
        "{\"rows\": [{\"bib\": \"1\", \"hand\": \"10:00:02.52\", \"electronic\": \"10:00:01.220\", \"delta\": \"1.3\", "
        "\"red\": true}, ")) << run.out;
    EXPECT_NE(run.out.find("{\"bib\": \"3\", \"hand\": \"10:02:25.01\", \"electronic\": \"10:02:25.020\", "
                           "\"delta\": \"-0.01\", \"red\": false}"), std::string::npos);
    EXPECT_NE(run.out.find("], \"sum\": \"1.366\", \"correction\": \"0.137\", \"eet\": \"10:12:15.333\"}\n"),
              std::string::npos) << run.out;
    const std::string saved = ReadFile(file);
    // EET goes at the end of [Missing] and [Calculs] is added after it, one empty line between, as
    // SetValue and Serialize arrange.
    EXPECT_NE(saved.find("EET=10:12:15.333\r\n\r\n[Calculs]\r\nsumDeltas=1.366\r\nSumdeltasby10=0.137\r\n"),
              std::string::npos) << saved;

    // A relative --file resolves against the folder the command runs in.
    const CliRun table = Cli("calc --file Korvaneconfig.ini", dir.Path());
    ASSERT_EQ(table.status, 0) << table.out;
    EXPECT_NE(table.out.find("1    1         10:00:02.52       10:00:01.220      1.3  (red: over 1 second)\n"),
              std::string::npos) << table.out;
    EXPECT_NE(table.out.find("EET:                10:12:15.333\n"), std::string::npos) << table.out;
}

TEST_F(KorvaneCli, IncompleteSheetExitsTwoAndWritesNothing)
{
    std::string sheet = kSheet;
    // "HandTime=10:12:15.47" is 20 characters; the cut leaves a time too short for its mask.
    sheet.replace(sheet.find("HandTime=10:12:15.47"), 20, "HandTime=10:12:1");
    WriteFile(file, sheet);
    // Run from "/" with a quoted absolute path, so the file is found through --file only.
    const CliRun run = Cli("calc --file '" + file + "'", "/");
    EXPECT_EQ(run.status, 2);
    // Exit 2 names the incomplete fields, and the file is left byte for byte as it was.
    EXPECT_EQ(run.out, "Missing Hand Time ??\nIncomplete fields: TEMissingHandTime\n");
    EXPECT_EQ(ReadFile(file), sheet);

    const std::string noRows = "[Missing]\r\nHandTime=10:12:15.470\r\n";
    WriteFile(file, noRows);
    const CliRun json = Cli("calc --json", dir.Path());
    EXPECT_EQ(json.status, 2);
    // With no rows at all, the incomplete fields begin with the first row's; only the first 69
    // characters are compared.
    EXPECT_EQ(json.out.substr(0, 69), "{\"message\": \"Wrong format !\", \"incomplete\": [\"MTime1\", \"ETime1\", \"MTi");
    EXPECT_EQ(ReadFile(file), noRows);
}

TEST_F(KorvaneCli, ConversionAndFileErrorsHaveTheirOwnExitCodes)
{
    // An accuracy that is no label leaves the fields unmasked, so a bad text reaches the arithmetic.
    WriteFile(file, "[Parametres]\r\nMT_accuracy=xyz\r\nET_accuracy=xyz\r\n\r\n[Missing]\r\nHandTime=1x:00:00\r\n");
    // A conversion error gets exit 3.
    const CliRun conversion = Cli("calc", dir.Path());
    EXPECT_EQ(conversion.status, 3);
    EXPECT_EQ(conversion.out, "\"1x\" is an invalid integer\n");

    WriteFile(file, kSheet);
    // calc saves its results, so a read-only file fails with exit 4; the permission-bit check
    // refuses it even for root. The message carries the path with its folder, as AbsolutePath
    // builds it from the relative default name.
    chmod(file.c_str(), 0444);
    const CliRun readOnly = Cli("calc", dir.Path());
    EXPECT_EQ(readOnly.status, 4);
    EXPECT_EQ(readOnly.out, "Cannot write the settings file \"" + file + "\": the file is read-only\n");

    // A folder passed as the settings file also ends with exit 4.
    EXPECT_EQ(Cli("calc --file " + dir.Path(), "/").status, 4) << "a folder is no settings file";
    // An unknown option is a usage error, exit 1.
    EXPECT_EQ(Cli("calc --bogus", "/").status, 1);
    const CliRun help = Cli("--help", "/");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("korvane-cli calc [--file PATH] [--json]"), std::string::npos);
}

TEST_F(KorvaneCli, EetThatDoesNotFitItsMaskIsPrintedAndSavedAsItStands)
{
    // Worked example: each delta is 1.012803 s, the sum 10.128030, the correction 1.012803;
    // 00:00:00.000000 minus that falls below zero and comes out as "00:00:-01.012803", printed and
    // saved as it stands.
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

namespace {

// Runs pdftotext -layout on the PDF and returns its output, with errors mixed in.
std::string PdfText(const std::string& pdf)
{
    FILE* pipe = popen(("pdftotext -layout '" + pdf + "' - 2>&1").c_str(), "r");
    std::string text;
    std::array<char, 4096> buffer{};
    while (const auto got = fread(buffer.data(), 1, buffer.size(), pipe))
        text.append(buffer.data(), got);
    pclose(pipe);
    return text;
}

// Today's local date in the given format, to match the date the report prints.
std::string Today(const char* format)
{
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, format, std::localtime(&now));
    return text;
}

}  // namespace

TEST_F(KorvaneCli, ReportPrintsTheStoredSheetInItsLanguage)
{
    std::string sheet = kSheet;
    // The insert goes before the first empty line, so "Language=Français" (UTF-8) ends
    // [Parametres].
    sheet.insert(sheet.find("\r\n\r\n"), "\r\nLanguage=Fran\xC3\xA7" "ais");
    // EET and [Calculs] are stored beforehand, so the report has results without a calc run.
    WriteFile(file, sheet + "EET=10:12:15.333\r\n\r\n[Calculs]\r\nsumDeltas=1.366\r\nSumdeltasby10=0.137\r\n");
    const std::string before = ReadFile(file);
    const CliRun run = Cli("report --pdf sheet.pdf", dir.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = PdfText(dir.File("sheet.pdf"));
    for (const char* value : {"Calcul d'un TEE - 1.3.2", "Donn\xC3\xA9" "es manquantes", "Temps \xC3\xA9lectroniques",
                              "10:00:02.52", "10:00:01.220", "1.3", "-0.01", "10:11:02.126", "1.366", "0.137",
                              "10:12:15.333", "korvane version : 1.3.2"})
        EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
    // French writes "le" and puts the day first.
    EXPECT_NE(text.find("le " + Today("%d/%m/%Y")), std::string::npos) << text;
    // report must leave the settings file unchanged.
    EXPECT_EQ(ReadFile(file), before) << "printing saves nothing";

    // German, with the regional separators of a German LC_TIME.
    WriteFile(file, "[Parametres]\r\nLanguage=Deutsch\r\n");
    const CliRun german = Cli("report --pdf de.pdf", dir.Path());
    ASSERT_EQ(german.status, 0) << german.out;
    // German puts the month first; with no regional settings the separators are "/" and ":".
    EXPECT_NE(PdfText(dir.File("de.pdf")).find("am " + Today("%m/%d/%Y")), std::string::npos);
    // Clearing LC_ALL lets LC_TIME decide, and the date separator then comes from that locale's
    // short format, "." here; the order stays month first.
    const CliRun regional = Cli("report --pdf de.pdf", dir.Path(), "env -u LC_ALL LC_TIME=de_DE.UTF-8 ");
    ASSERT_EQ(regional.status, 0) << regional.out;
    EXPECT_NE(PdfText(dir.File("de.pdf")).find("am " + Today("%m.%d.%Y")), std::string::npos)
        << PdfText(dir.File("de.pdf"));
}

TEST_F(KorvaneCli, ReportTemplateAndOutputErrorsHaveTheirExitCodes)
{
    WriteFile(file, kSheet);
    // "<REPORT/>" is no template: exit 5, and no PDF is left behind.
    WriteFile(dir.File("korvane.lrf"), "<REPORT/>");
    const CliRun damaged = Cli("report --pdf out.pdf", dir.Path());
    EXPECT_EQ(damaged.status, 5);
    EXPECT_NE(damaged.out.find("The report template \"" + dir.File("korvane.lrf") + "\" is damaged"), std::string::npos)
        << damaged.out;
    EXPECT_FALSE(FileExists(dir.File("out.pdf")));

    // An explicit template is used instead of the current folder's.
    WriteFile(dir.File("other.lrf"), "<CONFIG><LazReport><Pages><Page1><Object1><ClassName Value=\"TfrMemoView\"/>"
                                     "<Data><Memo Value=\"Bib [bib1] only\"/></Data></Object1></Page1></Pages>"
                                     "</LazReport></CONFIG>");
    // A one-memo template given by --template; "[bib1]" is looked up in capitals, so it prints the
    // first bib: "Bib 1 only".
    const CliRun chosen = Cli("report --template other.lrf --pdf out.pdf", dir.Path());
    ASSERT_EQ(chosen.status, 0) << chosen.out;
    EXPECT_NE(PdfText(dir.File("out.pdf")).find("Bib 1 only"), std::string::npos);

    // Exit 4 for a missing template, an output folder that does not exist, or a folder given as
    // settings file; exit 1 without --pdf or with --pdf on calc.
    EXPECT_EQ(Cli("report --template absent.lrf --pdf out.pdf", dir.Path()).status, 4);
    EXPECT_EQ(Cli("report --template other.lrf --pdf no-folder/out.pdf", dir.Path()).status, 4);
    EXPECT_EQ(Cli("report --template other.lrf --pdf out.pdf --file " + dir.Path(), "/").status, 4);
    EXPECT_EQ(Cli("report", dir.Path()).status, 1) << "no --pdf";
    EXPECT_EQ(Cli("calc --pdf out.pdf", dir.Path()).status, 1);
}

TEST_F(KorvaneCli, VerifyInstallerSaysWhetherTheFileIsThePublishers)
{
    // Two key pairs; only the publisher's public key goes into the install config.
    const MinisignKey publisher(dir.Path(), "publisher");
    const MinisignKey stranger(dir.Path(), "stranger");
    WriteFile(dir.File("korvane-install.ini"), "[Update]\r\nPublisherKey=" + publisher.publicKey + "\r\n");
    // The environment variable points the CLI at this config instead of its usual one.
    const std::string config = "KORVANE_INSTALL_CONFIG='" + dir.File("korvane-install.ini") + "' ";
    // Each installer is a small shell script; the name is returned for the case table.
    const auto installer = [&](const char* name) {
        WriteFile(dir.File(name), "#!/bin/sh\nexit 0\n");
        return std::string(name);
    };
    publisher.Sign(dir.File(installer("good.exe")));
    stranger.Sign(dir.File(installer("other.exe")));
    publisher.Sign(dir.File(installer("changed.exe")));
    // Rewritten after signing, so the signature no longer matches the content.
    WriteFile(dir.File("changed.exe"), "#!/bin/sh\nexit 1\n");
    installer("unsigned.exe");
    struct Case { const char* file; int status; const char* says; };
    // Exit 0 for an authentic file, 6 for any verification failure, 4 when the file cannot be
    // read.
    const Case cases[] = {
        {"good.exe", 0, "authentic"}, {"other.exe", 6, "another key"}, {"changed.exe", 6, "not the one that was signed"},
        {"unsigned.exe", 6, "no signature"}, {"absent.exe", 4, "cannot be read"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(std::string("verify-installer ") + c.file, dir.Path(), config);
        EXPECT_EQ(run.status, c.status) << c.file << ": " << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    WriteFile(dir.File("korvane-install.ini"), "[Update]\r\n");
    // Without PublisherKey nothing can be verified: exit 6.
    EXPECT_EQ(Cli("verify-installer good.exe", dir.Path(), config).status, 6) << "no key configured";
    EXPECT_EQ(Cli("verify-installer", dir.Path()).status, 1);
}

TEST_F(KorvaneCli, FillPicksTheTenNearestAndCalculatesAsCalcDoes)
{
    // The worked example as a timing export, a forerunner first and a few
    // competitors around it who cannot count.
    std::string csv = "Bib;Hand;Electronic\nF1;09:59:00.00;09:59:00.000\n";
    // Bib 1 differs from kSheet (10:00:01.23 against 10:00:01.215, a delta of 0.015), so fill's
    // result differs from calc's.
    const char* const example[][3] = {
        {"1", "10:00:01.23", "10:00:01.215"}, {"2", "10:01:12.40", "10:01:12.386"}, {"3", "10:02:25.01", "10:02:25.020"},
        {"4", "10:03:40.55", "10:03:40.531"}, {"5", "10:04:58.72", "10:04:58.709"}, {"6", "10:06:10.08", "10:06:10.077"},
        {"7", "10:07:21.66", "10:07:21.648"}, {"8", "10:08:33.90", "10:08:33.912"}, {"9", "10:09:47.31", "10:09:47.295"},
        {"10", "10:11:02.14", "10:11:02.126"},
    };
    for (int i = 0; i < 5; ++i)
        csv += std::string(example[i][0]) + ";" + example[i][1] + ";" + example[i][2] + "\n";
    // 41 has no times and 42 only a hand time; 42 sits between bibs 5 and 6, so the ten picked are
    // 1 to 10, with F1 skipped as forerunner.
    csv += "41;;\n42;10:12:15.47;\n";
    for (int i = 5; i < 10; ++i)
        csv += std::string(example[i][0]) + ";" + example[i][1] + ";" + example[i][2] + "\n";
    WriteFile(dir.File("export.csv"), csv);
    WriteFile(file, "[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n");

    const CliRun run = Cli("fill --times export.csv --bib 42 --json", dir.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    // Worked example: deltas 0.015, 0.014, -0.010, 0.019, 0.011, 0.003, 0.012, -0.012, 0.015,
    // 0.014 sum to 0.081; 0.0081 rounds to 0.008; EET = 10:12:15.470 - 0.008 = 10:12:15.462.
    EXPECT_NE(run.out.find("\"sum\": \"0.081\", \"correction\": \"0.008\", \"eet\": \"10:12:15.462\", \"picked\": "
                           "[\"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\", \"9\", \"10\"], \"skipped\": "
                           "[{\"bib\": \"F1\", \"reason\": \"forerunner\"}, {\"bib\": \"41\", \"reason\": \"no hand time\"}]}"),
              std::string::npos) << run.out;
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("[MT]\r\nMT1=10:00:01.23\r\n"), std::string::npos) << saved;
    // fill stores the picked rows and the missing competitor, so a later calc reproduces the
    // result.
    EXPECT_NE(saved.find("[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\nEET=10:12:15.462\r\n"), std::string::npos) << saved;
    // The stored sheet calculates to the same again.
    EXPECT_NE(Cli("calc", dir.Path()).out.find("EET:                10:12:15.462"), std::string::npos);

    // Refused picks and unreadable exports have their own exit codes.
    EXPECT_EQ(Cli("fill --times export.csv --bib 3", dir.Path()).status, 7) << "has an electronic time";
    // A bib absent from the export is also refused with exit 7.
    EXPECT_EQ(Cli("fill --times export.csv --bib 99", dir.Path()).status, 7);
    WriteFile(dir.File("bad.csv"), "Bib;Hand;Electronic\n1;soon;10:00:00.000\n");
    const CliRun bad = Cli("fill --times bad.csv --bib 1", dir.Path());
    // An unreadable time gives exit 8; rows count the header as row 1.
    EXPECT_EQ(bad.status, 8);
    EXPECT_NE(bad.out.find("Row 2, column \"Hand\": \"soon\" is not a time."), std::string::npos) << bad.out;
    WriteFile(dir.File("odd.csv"), "A;B;C\n42;10:12:15.47;\n");
    EXPECT_EQ(Cli("fill --times odd.csv --bib 42", dir.Path()).status, 8) << "headers not recognised";
    // --columns maps by header name or by position (hand=2 is B); with one competitor the pick
    // fails with exit 7.
    EXPECT_EQ(Cli("fill --times odd.csv --bib 42 --columns bib=A,hand=2,electronic=C", dir.Path()).status, 7)
        << "mapped, but too few competitors";
    EXPECT_EQ(Cli("fill --times absent.csv --bib 42", dir.Path()).status, 4);
    EXPECT_EQ(Cli("fill --bib 42", dir.Path()).status, 1);
}

TEST_F(KorvaneCli, EveryCalculationIsJournaledListedAndPrintable)
{
    // Two calcs on sheets that differ only in the missing bib, 42 then 43, so the journal holds
    // two records with the same EET.
    WriteFile(file, kSheet);
    ASSERT_EQ(Cli("calc", dir.Path()).status, 0);
    std::string second = kSheet;
    second.replace(second.find("Bib=42"), 6, "Bib=43");
    WriteFile(file, second);
    ASSERT_EQ(Cli("calc --json", dir.Path()).status, 0);

    const CliRun history = Cli("history", dir.Path());
    ASSERT_EQ(history.status, 0) << history.out;
    EXPECT_NE(history.out.find("1  "), std::string::npos);
    EXPECT_NE(history.out.find("  bib 42  EET 10:12:15.333\n"), std::string::npos) << history.out;
    EXPECT_NE(history.out.find("\n2  "), std::string::npos);
    EXPECT_NE(history.out.find("  bib 43  EET 10:12:15.333\n"), std::string::npos) << history.out;
    const CliRun json = Cli("history --json", dir.Path());
    EXPECT_TRUE(json.out.starts_with("[{\"number\": 1, \"rows\": [{\"bib\": \"1\", \"hand\": \"10:00:02.52\"")) << json.out;
    EXPECT_NE(json.out.find("\"mt_accuracy\": \"1/100\", \"et_accuracy\": \"1/1000\", \"missing_bib\": \"43\""),
              std::string::npos) << json.out;

    // Record 1 prints although the sheet has moved on.
    ASSERT_EQ(Cli("report --pdf first.pdf --entry 1", dir.Path()).status, 0);
    // Record 1 prints bib 42 although the sheet now says 43: the report comes from the journal.
    const std::string printed = PdfText(dir.File("first.pdf"));
    EXPECT_NE(printed.find("10:12:15.333"), std::string::npos);
    EXPECT_NE(printed.find(" 42"), std::string::npos) << printed;
    // A record number beyond the journal is a usage error, exit 1.
    EXPECT_EQ(Cli("report --pdf none.pdf --entry 3", dir.Path()).status, 1);

    // A journal that cannot be written: the result is printed and saved, exit 4.
    std::filesystem::remove(dir.File("Korvanejournal.jsonl"));
    // A folder in place of the journal makes the append fail; calc still prints and saves, then
    // exits 4 and says the journal entry is missing.
    std::filesystem::create_directory(dir.File("Korvanejournal.jsonl"));
    const CliRun unjournaled = Cli("calc", dir.Path());
    EXPECT_EQ(unjournaled.status, 4);
    EXPECT_NE(unjournaled.out.find("EET:                10:12:15.333"), std::string::npos);
    EXPECT_NE(unjournaled.out.find("journal entry is missing"), std::string::npos) << unjournaled.out;
}
