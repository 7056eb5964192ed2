#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// A timing export that cannot be read as one. The message names the row and
// column when a cell is at fault.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A time as the timing system prints it, kept as its digits so that no
// decimal is lost or rounded: hours, minutes, whole seconds, the decimals.
struct ExportTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string decimals;

    // The sheet's time text with `digits` decimals: more decimals are cut,
    // fewer are padded with zeros, as the masked fields do.
    std::string SheetText(int digits) const;
};

// "10:15:30.125", "15:30.125" (minutes and seconds) or "930.125" (seconds);
// nothing for a text that is none of them. The empty text is no time either.
std::optional<ExportTime> ParseExportTime(const std::string& text);

// One competitor (or forerunner) of the export, in the file's row order.
struct ExportRow {
    int line = 0;  // the row's line number in the file, for messages
    std::string bib;
    std::optional<ExportTime> hand;
    std::optional<ExportTime> electronic;
    std::optional<double> order;  // start order or start time, when the file has one
    bool forerunner = false;
};

// Which column holds what: a header text or a 1-based column number. Empty
// entries are recognised from the headers.
struct ColumnChoice {
    std::string bib, hand, electronic, order, start, forerunner;
};

// "bib=Dossard,hand=3,electronic=Elektronisch,order=Ordre". Throws
// ExportError for a text of another form.
ColumnChoice ParseColumnChoice(const std::string& text);

// The headers of an export, to offer them when they are not recognised.
std::vector<std::string> ExportHeaders(const std::string& bytes);

// Reads a CSV export: comma, semicolon or tab separated (detected), UTF-8
// with or without BOM, quoted fields, CR LF or LF, a header row. Throws
// ExportError when a needed column is not found or a cell is not a time.
// The rows come in start order: by the order column, else the start time,
// else the file's own order.
std::vector<ExportRow> ReadTimingExport(const std::string& bytes, const ColumnChoice& columns = {});

// The ten competitors whose differences give the missing competitor's EET.
struct Pick {
    const ExportRow* missing = nullptr;
    std::vector<const ExportRow*> picked;  // in start order
    struct Skipped {
        const ExportRow* row;
        std::string reason;
    };
    std::vector<Skipped> skipped;
};

// A pick refused: the bib is not in the export, already has an electronic
// time or has no hand time, or fewer than ten competitors have both times.
class PickRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The 5 competitors with both times who started immediately before the
// missing bib and the 5 immediately after; when one side has fewer than 5,
// the nearest on the other side make up ten. Forerunners never count.
Pick PickTen(const std::vector<ExportRow>& rows, const std::string& missingBib);

// The first competitor with a hand time and no electronic time, if any.
std::optional<std::string> FirstMissingBib(const std::vector<ExportRow>& rows);

}  // namespace korvane
