// korvane-cli: the Calculate command on the sheet kept in a settings file.

#include "CliOutput.h"

#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/FloatEnv.h"
#include "core/TimeValues.h"
#include "settings/FileIO.h"
#include "settings/SettingsFile.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

enum ExitCode { kOk = 0, kUsage = 1, kIncomplete = 2, kConversion = 3, kSettingsFile = 4 };

constexpr const char* kHelp = R"(Usage: korvane-cli calc [--file PATH] [--json]
       korvane-cli --help

Runs the Calculate command of Korvane on the sheet stored in a settings file,
exactly as the Calculate button of the window does, and saves the results in
that file as the window would.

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
  --help       show this text

Exit status:
  0  calculated; the results were saved in the settings file
  1  the command line was not understood
  2  the sheet is incomplete: a time still has untyped positions. The message
     the window would show and the incomplete fields are printed; the file is
     not written
  3  a time text does not convert (the message is printed on standard error)
  4  the settings file cannot be read or written (file and reason on standard
     error)
)";

struct Options {
    std::string file = korvane::settings::kSettingsFileName;
    bool json = false;
};

int Calculate(const Options& options)
{
    using namespace korvane;
    settings::SettingsFile file(options.file);
    const DigitState digits = LoadDigitState(file);
    Sheet sheet = LoadSheet(file, digits);

    if (!BtCalculateClick(sheet, digits, file)) {
        const auto fields = IncompleteFields(sheet);
        std::cout << (options.json ? cli::IncompleteJson(sheet.LbMessageText, fields)
                                   : cli::IncompleteText(sheet.LbMessageText, fields));
        return kIncomplete;
    }
    const auto rows = cli::RowResults(sheet, digits);
    std::cout << (options.json ? cli::ResultJson(sheet, rows) : cli::TableText(sheet, rows));
    return kOk;
}

}  // namespace

int main(int argc, char** argv)
{
    korvane::InitFloatingPoint();

    Options options;
    bool calc = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return kOk;
        } else if (arg == "calc" && !calc) {
            calc = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--file" && i + 1 < argc) {
            options.file = argv[++i];
        } else if (arg.starts_with("--file=")) {
            options.file = std::string(arg.substr(7));
        } else {
            std::cerr << "korvane-cli: unexpected argument \"" << arg << "\"\n\n" << kHelp;
            return kUsage;
        }
    }
    if (!calc) {
        std::cerr << kHelp;
        return kUsage;
    }

    try {
        return Calculate(options);
    } catch (const korvane::ConversionError& error) {
        std::cerr << error.what() << "\n";
        return kConversion;
    } catch (const korvane::settings::SettingsError& error) {
        std::cerr << error.what() << "\n";
        return kSettingsFile;
    }
}
