// korvane-cli: the Calculate command on the sheet kept in a settings file.

#include "CliOutput.h"

#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/FloatEnv.h"
#include "core/Journal.h"
#include "settings/JournalFile.h"
#include "core/TimeValues.h"
#include "core/TimingExport.h"
#include "core/Version.h"
#include "settings/FileIO.h"
#include "settings/SettingsFile.h"
#include "report/ReportDocument.h"
#include "update/Credentials.h"
#include "update/InstallConfig.h"
#include "update/Minisign.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <iostream>
#include <optional>
#include <termios.h>
#include <unistd.h>
#include <string>
#include <string_view>

namespace {

// These are the process exit statuses as the help text lists them; main and the command functions
// return them directly.
enum ExitCode {
    kOk = 0, kUsage = 1, kIncomplete = 2, kConversion = 3, kFile = 4, kDamagedTemplate = 5, kNotAuthentic = 6,
    kPickRefused = 7, kBadExport = 8,
};

constexpr const char* kHelp = R"(Usage: korvane-cli calc [--file PATH] [--json]
       korvane-cli history [--file PATH] [--json]
       korvane-cli fill --times EXPORT.csv --bib BIB [--file PATH] [--columns MAP] [--json]
       korvane-cli report --pdf OUT.pdf [--file PATH] [--template FILE] [--entry N]
       korvane-cli set-ftp-password
       korvane-cli show-config
       korvane-cli verify-installer PATH
       korvane-cli --help | --version

The command-line side of Korvane. It runs the Calculate command on the sheet
stored in a settings file, exactly as the Calculate button of the window does,
and saves the results in that file as the window would; it fills that sheet
from a timing export, lists and prints the journal of calculations, prints the
worksheet, and manages the installation's update settings.

  calc         read the sheet (accuracies, ten rows, missing competitor) and
               compute each row's difference, the sum of differences, the
               correction value and the EET
  --file PATH  the settings file (default: Korvaneconfig.ini in the current
               folder)
  --json       print one JSON object instead of a table:
               {"rows": [{"bib", "hand", "electronic", "delta", "red"} x 10],
                "sum", "correction", "eet"}
               every value is a text except "red", which is true when the
               row's difference is more than one second
  fill         fill the sheet from a timing export and calculate: the ten
               competitors with both times who started nearest the missing
               bib (5 before and 5 after when there are; forerunners never
               count), the missing bib and its hand time, under the current
               accuracies; prints which were picked and which were skipped
  --times FILE the export: CSV with a header row (comma, semicolon or tab)
  --bib BIB    the bib without an electronic time, as the export writes it
  --columns MAP
               which columns hold what, when the headers are not recognised:
               bib=NAME,hand=NAME,electronic=NAME[,order=NAME][,start=NAME]
               [,forerunner=NAME], a NAME being a header text or a 1-based
               column number
  history      list the journal of calculations (Korvanejournal.jsonl beside
               the settings file): number, time, missing bib, EET; --json
               prints every record whole
  report       print the stored sheet as the Print button does, into a PDF
               file, with the captions of the stored language
  --pdf OUT    the PDF file to write (replaced whole, or left as it was)
  --template FILE
               the report template (default: korvane.lrf in the current
               folder when there is one, otherwise the built-in template)
  set-ftp-password
               read the FTP password of the installation (FtpUser at
               FtpHost) from standard input, one line, without echo on a
               terminal, and keep it in the system's credential store
  show-config  print the installation's update configuration, one value a
               line with the file it comes from, and whether an FTP password
               is stored (never the password)
  verify-installer PATH
               check that an installer is the publisher's, intact: its
               minisign signature PATH.minisig against the PublisherKey of
               the installation configuration
  --entry N    (report) print record N of the journal instead
  --help       show this text

Exit status:
  0  calculated; the results were saved in the settings file and the
     calculation was added to the journal
  1  the command line was not understood
  2  the sheet is incomplete: a time still has untyped positions. The message
     the window would show and the incomplete fields are printed; the file is
     not written
  3  a time text does not convert (the message is printed on standard error)
  4  the settings file cannot be read or written, or (report) the template or
     the PDF file cannot be read or written (file and reason on standard error),
     or (calc, fill) the journal entry could not be written: the result stands
     and is printed
  5  (report) the template is damaged (file and what is wrong on standard
     error)
  4  (set-ftp-password, show-config) the installation configuration cannot be
     read, or the credential store cannot be reached (its reason on standard
     error); (verify-installer) the installer cannot be read
  6  (verify-installer) the installer is not authentic: no signature, a
     damaged one, another key, a changed file, or no PublisherKey configured
  7  (fill) the pick is refused: fewer than ten usable competitors, the bib is
     not in the export, or it already has an electronic time
  8  (fill) the export cannot be read as a timing export (row and column named)
)";

// Holds what the command line asked for. file starts at the default settings file name, and
// ParseArguments compares against that name to refuse a changed --file for the configuration
// commands; giving the default name explicitly still passes.
struct Options {
    std::string command;
    std::string file = korvane::settings::kSettingsFileName;
    bool json = false;
    std::string pdf;
    std::string templatePath;
    std::string installer;
    std::string times;
    std::string bib;
    std::string columns;
    std::string entry;
};

// Reads the command line; nothing when it is not understood.
std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    // Takes a flag's value either from the next argument, advancing i past it, or from the text
    // after "flag=". A flag given last with no value matches neither form, so it falls through to
    // the unexpected-argument error.
    const auto valueOf = [&](int& i, std::string_view arg, std::string_view flag, std::string& out) {
        if (arg == flag && i + 1 < argc) {
            out = argv[++i];
            return true;
        }
        if (arg.starts_with(std::string(flag) + "=")) {
            out = std::string(arg.substr(flag.size() + 1));
            return true;
        }
        return false;
    };
    // Arguments may come in any order; the first command word fixes the command.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "calc" || arg == "fill" || arg == "history" || arg == "report" || arg == "set-ftp-password" || arg == "show-config"
             || arg == "verify-installer")
            && options.command.empty()) {
            options.command = arg;
        } else if (options.command == "verify-installer" && options.installer.empty() && !arg.starts_with("-")) {
            options.installer = arg;
        } else if (arg == "--json") {
            options.json = true;
        } else if (valueOf(i, arg, "--file", options.file) || valueOf(i, arg, "--pdf", options.pdf)
                   || valueOf(i, arg, "--template", options.templatePath) || valueOf(i, arg, "--times", options.times)
                   || valueOf(i, arg, "--bib", options.bib) || valueOf(i, arg, "--columns", options.columns)
                   || valueOf(i, arg, "--entry", options.entry)) {
        } else {
            std::cerr << "korvane-cli: unexpected argument \"" << arg << "\"\n\n";
            return std::nullopt;
        }
    }
    // Each option is tied to the commands allowed to carry it, and this is checked only after the
    // whole line is read.
    const bool reportOnly = !options.pdf.empty() || !options.templatePath.empty() || !options.entry.empty();
    const bool configCommand = options.command == "set-ftp-password" || options.command == "show-config"
                               || options.command == "verify-installer";
    // verify-installer needs its path. The path can only have been set under that command, so this
    // check never fails for the other commands.
    if ((options.command == "verify-installer") == options.installer.empty())
        return std::nullopt;
    const bool fillOnly = !options.times.empty() || !options.bib.empty() || !options.columns.empty();
    // --times, --bib and --columns are accepted only with fill, and fill needs both --times and
    // --bib.
    if ((options.command == "fill") != fillOnly || (options.command == "fill" && (options.times.empty() || options.bib.empty())))
        return std::nullopt;
    // A line with no command at all is refused. --pdf, --template and --entry belong to report
    // alone, which needs --pdf and has no JSON form. The configuration commands take neither
    // --json nor a file other than the default.
    if (options.command.empty() || (options.command == "report") != reportOnly
        || (options.command == "report" && (options.json || options.pdf.empty()))
        || (configCommand && (options.json || options.file != korvane::settings::kSettingsFileName)))
        return std::nullopt;
    return options;
}

// Loads the template first, so a damaged one is reported before the settings file is touched; it
// then reads the sheet (or one journal record's sheet) and writes the PDF. Template warnings go to
// standard error without changing the status, and settings and conversion errors pass on to main.
int Report(const Options& options, int argc, char** argv)
{
    using namespace korvane;
    // Rendered without a display, whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set just above so that this QGuiApplication renders off screen.
    QGuiApplication app(argc, argv);
    try {
        const report::LoadedTemplate loaded = report::LoadPrintTemplate(QString::fromStdString(options.templatePath));
        for (const QString& warning : loaded.report.warnings)
            std::cerr << "korvane-cli: " << warning.toStdString() << "\n";
        settings::SettingsFile file(options.file);
        report::ReportSource source = report::SourceFromSettings(file);
        if (!options.entry.empty()) {
            const JournalContents journal = ReadJournal(JournalPathFor(options.file));
            // The entry is compared as text with each record's number written in decimal. So "7"
            // finds record 7, but "07" finds nothing and ends with the usage status.
            const auto record = std::find_if(journal.records.begin(), journal.records.end(),
                                             [&](const JournalRecord& r) { return std::to_string(r.number) == options.entry; });
            if (record == journal.records.end()) {
                std::cerr << "The journal has no record " << options.entry << " (it holds " << journal.records.size()
                          << ").\n";
                return kUsage;
            }
            // Only the sheet is swapped for the record's; the rest of the source stays as read
            // from the settings file.
            source.sheet = SheetOfRecord(*record);
        }
        // The template's field values are looked up by name through ReportValue on the source.
        report::WritePdf(QString::fromStdString(options.pdf), loaded.report,
                         [&](const QString& name) { return report::ReportValue(source, name); });
        return kOk;
    } catch (const report::TemplateError& error) {
        std::cerr << error.what() << "\n";
        return kDamagedTemplate;
    } catch (const report::ReportFileError& error) {
        std::cerr << error.what() << "\n";
        return kFile;
    } catch (const korvane::JournalError& error) {
        std::cerr << error.what() << "\n";
        return kFile;
    }
}

// The Calculate command as the button runs it; `pick`, when the sheet was
// filled from an export, is told after the results.
int Calculate(const Options& options, const korvane::Pick* pick = nullptr)
{
    using namespace korvane;
    settings::SettingsFile file(options.file);
    // The accuracies are loaded first because the sheet's times are read under them, and the
    // calculation and the row formatting need them again.
    const DigitState digits = LoadDigitState(file);
    Sheet sheet = LoadSheet(file, digits);

    // A false return means some time still has untyped positions. The window's message and the
    // incomplete fields are printed, and no journal record is made.
    if (!BtCalculateClick(sheet, digits, file)) {
        const auto fields = IncompleteFields(sheet);
        std::cout << (options.json ? cli::IncompleteJson(sheet.LbMessageText, fields)
                                   : cli::IncompleteText(sheet.LbMessageText, fields));
        return kIncomplete;
    }
    // Formatted after the calculation, so each row carries its computed difference and red flag.
    const auto rows = cli::RowResults(sheet, digits);
    std::string journalFailure;
    try {
        // The record takes the accuracy labels as stored, or "1/1000" when a key is missing. A
        // journal failure is only kept here, so the results are still printed before the file
        // status is returned.
        AppendToJournal(JournalPathFor(options.file),
                        RecordOfCalculation(sheet, digits, file.ReadSetting("Parametres", "MT_accuracy", "1/1000"),
                                            file.ReadSetting("Parametres", "ET_accuracy", "1/1000")));
    } catch (const JournalError& error) {
        journalFailure = error.what();
    }
    if (!options.json) {
        std::cout << cli::TableText(sheet, rows) << (pick ? cli::PickText(*pick) : "");
    } else {
        std::string json = cli::ResultJson(sheet, rows);
        // ResultJson ends with a closing brace and a newline, and the pick's members, which begin
        // with a comma, go just before that brace. For example, ..."eet": "x"} becomes ..."eet":
        // "x", "picked": [...], "skipped": [...]}.
        if (pick)
            json.insert(json.rfind('}'), cli::PickJsonMembers(*pick));
        std::cout << json;
    }
    // The journal message goes to standard error after the output, so standard output holds the
    // complete result either way.
    if (!journalFailure.empty()) {
        std::cerr << "The result stands, but its journal entry is missing: " << journalFailure << "\n";
        return kFile;
    }
    return kOk;
}

// The journal's records: number, time, missing bib and EET, or each whole.
int History(const Options& options)
{
    using namespace korvane;
    const JournalContents journal = ReadJournal(JournalPathFor(options.file));
    // Damaged lines are only counted and reported; the listing and the success status still
    // follow.
    if (journal.damagedLines > 0)
        std::cerr << journal.damagedLines << " damaged line(s) of the journal skipped (a calculation cut short).\n";
    // The JSON form prints the records as one array, each record whole, and "[]" for an empty
    // journal.
    if (options.json) {
        std::cout << "[";
        for (std::size_t i = 0; i < journal.records.size(); ++i)
            std::cout << (i ? ",\n " : "") << RecordJson(journal.records[i], true);
        std::cout << "]\n";
        return kOk;
    }
    for (const JournalRecord& record : journal.records)
        std::cout << record.number << "  " << record.time << "  bib " << record.missingBib << "  EET " << record.eet << "\n";
    return kOk;
}

// Fills the ten rows and the missing competitor from a timing export, then calculates.
int Fill(const Options& options)
{
    using namespace korvane;
    // The whole export is read before anything else. When it cannot be read, the status is the
    // file one and the settings file is never opened.
    const auto bytes = settings::ReadWholeFile(options.times);
    if (!bytes) {
        std::cerr << "Cannot read the timing export \"" << settings::AbsolutePath(options.times) << "\": No such file or directory\n";
        return kFile;
    }
    std::vector<ExportRow> exportRows;
    Pick pick;
    try {
        // Without --columns, the reader's default column choice applies. Reading and picking both
        // happen before the settings file is opened, so an unreadable export or a refused pick
        // leaves that file untouched.
        exportRows = ReadTimingExport(*bytes, options.columns.empty() ? ColumnChoice{} : ParseColumnChoice(options.columns));
        // pick holds pointers into exportRows, so exportRows must live until Calculate below has
        // printed the pick.
        pick = PickTen(exportRows, options.bib);
    } catch (const ExportError& error) {
        std::cerr << settings::AbsolutePath(options.times) << ": " << error.what() << "\n";
        return kBadExport;
    } catch (const PickRefused& refused) {
        std::cerr << refused.what() << "\n";
        return kPickRefused;
    }
    settings::SettingsFile file(options.file);
    const DigitState digits = LoadDigitState(file);
    // Under the accuracies in force, as the masked fields would take them.
    const auto text = ExportTimeText;
    // Row n of the sheet takes the nth picked competitor, written as BibN, MTN and ETN. The hand
    // time is formatted under MTDigits and the electronic time under ETDigits.
    for (int n = 1; n <= kRowCount; ++n) {
        const ExportRow& row = *pick.picked[static_cast<std::size_t>(n - 1)];
        const std::string i = std::to_string(n);
        file.WriteSetting("Bib", "Bib" + i, row.bib);
        file.WriteSetting("MT", "MT" + i, text(*row.hand, digits.MTDigits));
        file.WriteSetting("ET", "ET" + i, text(*row.electronic, digits.ETDigits));
    }
    file.WriteSetting("Missing", "Bib", pick.missing->bib);
    file.WriteSetting("Missing", "HandTime", text(*pick.missing->hand, digits.MTDigits));
    // Calculate opens the settings file afresh and calculates the sheet as written above, then
    // adds the pick to its output.
    return Calculate(options, &pick);
}

// One line from standard input, without echo when it is a terminal.
std::string ReadSecretLine()
{
    termios saved {};
    // Echo is turned off only when standard input is a terminal whose settings could be read;
    // piped input is read as it comes, with no prompt.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        // The prompt goes to standard error, which keeps standard output for the result.
        std::cerr << "FTP password: " << std::flush;
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops any input typed before the prompt appeared.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The saved terminal settings are put back and a newline is printed, since the Enter that
        // ended the line was not echoed.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << "\n";
    }
    // A trailing carriage return, as from a line with Windows line endings, is dropped; an empty
    // line comes back empty.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Serves set-ftp-password, show-config and verify-installer, all from the installation
// configuration found through the executable's folder. A configuration that cannot be loaded gives
// the file status before any of these commands runs.
int ConfigCommand(const Options& options, int argc, char** argv)
{
    using namespace korvane::update;
    QCoreApplication app(argc, argv);
    InstallConfig config;
    try {
        config = LoadInstallConfig(DefaultConfigPlaces(QCoreApplication::applicationDirPath().toStdString()));
    } catch (const InstallConfigError& error) {
        std::cerr << error.what() << "\n";
        return kFile;
    }
    if (options.command == "verify-installer") {
        const Verdict verdict = VerifyFile(options.installer, config.publisherKey);
        (verdict == Verdict::Authentic ? std::cout : std::cerr) << options.installer << ": " << VerdictText(verdict) << "\n";
        // Only Authentic succeeds. An unreadable installer gives the file status, and every other
        // verdict gives the not-authentic status. The verdict goes to standard output only when it
        // is authentic.
        return verdict == Verdict::Authentic ? kOk : verdict == Verdict::Unreadable ? kFile : kNotAuthentic;
    }
    const std::string account = FtpAccount(config.ftpUser, config.ftpHost);
    CredentialStore store;
    if (options.command == "set-ftp-password") {
        // Without both a host and a user there is no account to store under, so the password is
        // not even read.
        if (config.ftpHost.empty() || config.ftpUser.empty()) {
            std::cerr << "The installation configuration names no FtpHost and FtpUser to keep a password for.\n";
            return kFile;
        }
        const std::string password = ReadSecretLine();
        try {
            store.Store(account, password);
        } catch (const CredentialError& error) {
            std::cerr << error.what() << "\n";
            return kFile;
        }
        std::cout << "The FTP password of " << account << " is stored.\n";
        return kOk;
    }

    // Each value is tagged with the file the configuration came from, or with "no installation
    // configuration" when it came from none.
    const std::string source = config.source.empty() ? "no installation configuration" : config.source;
    const std::pair<const char*, std::string> values[] = {
        {"UpdateHost", config.updateHost}, {"FtpHost", config.ftpHost}, {"FtpUser", config.ftpUser},
        {"PublisherKey", config.publisherKey}, {"FtpTls", FtpTlsName(config.ftpTls)}, {"FtpCaFile", config.ftpCaFile},
    };
    for (const auto& [name, value] : values)
        std::cout << name << ": " << value << " (" << source << ")\n";
    // The store is asked only when there is an account. A store that cannot be reached prints
    // "unknown" and ends with the file status.
    if (config.ftpHost.empty() || config.ftpUser.empty()) {
        std::cout << "FtpPassword: not stored\n";
        return kOk;
    }
    try {
        std::cout << "FtpPassword: " << (store.Password(account) ? "stored" : "not stored") << "\n";
    } catch (const CredentialError& error) {
        std::cout << "FtpPassword: unknown\n";
        std::cerr << error.what() << "\n";
        return kFile;
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv)
{
    // Floating-point setup comes first, before any calculation can run.
    korvane::InitFloatingPoint();

    // --help, -h and --version are honoured only as the sole argument. "calc --help" is an
    // unexpected argument, so it prints the help to standard error with the usage status.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kHelp;
        return kOk;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "korvane-cli " << korvane::CurrentVersion << "\n";
        return kOk;
    }
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        std::cerr << kHelp;
        return kUsage;
    }

    // After the checks in ParseArguments, the three configuration commands are all that is left,
    // so ConfigCommand takes them.
    try {
        if (options->command == "report")
            return Report(*options, argc, argv);
        if (options->command == "calc")
            return Calculate(*options);
        if (options->command == "fill")
            return Fill(*options);
        if (options->command == "history")
            return History(*options);
        return ConfigCommand(*options, argc, argv);
    } catch (const korvane::ConversionError& error) {
        std::cerr << error.what() << "\n";
        return kConversion;
    } catch (const korvane::settings::SettingsError& error) {
        std::cerr << error.what() << "\n";
        return kFile;
    } catch (const korvane::JournalError& error) {
        std::cerr << error.what() << "\n";
        return kFile;
    }
}
