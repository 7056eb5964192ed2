/*
 * Turns calculation results, incomplete-sheet reports and import picks into the command-line
 * tool's output, either as aligned plain-text lines or as JSON text built by hand, with each text
 * value passed through JsonString. The text forms pad their columns to fixed widths with Padded.
 * PickJsonMembers returns bare members that begin with a comma; they are meant to be spliced into
 * the object that ResultJson returns, just before its closing brace.
 */
#include "CliOutput.h"

#include "core/Accuracy.h"
#include "core/TimeValues.h"

#include <cstdio>

namespace korvane::cli {
namespace {

// Puts a comma and a space only before the second item onward; an empty list gives "[]".
std::string JsonStringList(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + JsonString(items[i]);
    return out + "]";
}

// A text already at or past the width gets one space instead of padding, so columns stay apart but
// the later ones shift. For example, "12" at width 5 becomes "12   ", and an 11-character bib at
// width 10 becomes the bib plus one space.
std::string Padded(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + items[i];
    return out;
}

}  // namespace

// Rows are numbered from 1 in the order given. A red row gets its marker after the difference, and
// the sheet's summary texts follow a blank line.
std::string TableText(const Sheet& sheet, const std::vector<RowResult>& rows)
{
    std::string out = Padded("Row", 5) + Padded("Bib", 10) + Padded("Hand time", 18) + Padded("Electronic time", 18)
        + "Difference\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowResult& row = rows[i];
        out += Padded(std::to_string(i + 1), 5) + Padded(row.bib, 10) + Padded(row.hand, 18)
            + Padded(row.electronic, 18) + row.delta + (row.red ? "  (red: over 1 second)" : "") + "\n";
    }
    out += "\n";
    out += "Sum of differences: " + sheet.EDSumDeltas + "\n";
    out += "Correction value:   " + sheet.EDSumDeltasby10 + "\n";
    out += "Missing bib:        " + sheet.TEMissingBib + "\n";
    out += "Hand time:          " + sheet.TEMissingHandTime + "\n";
    out += "EET:                " + sheet.TEEETCalculated + "\n";
    return out;
}

std::string ResultJson(const Sheet& sheet, const std::vector<RowResult>& rows)
{
    std::string out = "{\"rows\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowResult& row = rows[i];
        out += std::string(i ? ", " : "") + "{\"bib\": " + JsonString(row.bib) + ", \"hand\": " + JsonString(row.hand)
            + ", \"electronic\": " + JsonString(row.electronic) + ", \"delta\": " + JsonString(row.delta)
            + ", \"red\": " + (row.red ? "true" : "false") + "}";
    }
    // Only the sum, the correction and the EET go into the JSON; the missing bib and the hand time
    // appear in the table alone.
    out += "], \"sum\": " + JsonString(sheet.EDSumDeltas) + ", \"correction\": " + JsonString(sheet.EDSumDeltasby10)
        + ", \"eet\": " + JsonString(sheet.TEEETCalculated) + "}\n";
    return out;
}

std::string IncompleteText(const std::string& message, const std::vector<std::string>& fields)
{
    return message + "\nIncomplete fields: " + Joined(fields) + "\n";
}

std::string IncompleteJson(const std::string& message, const std::vector<std::string>& fields)
{
    return "{\"message\": " + JsonString(message) + ", \"incomplete\": " + JsonStringList(fields) + "}\n";
}

std::string PickText(const Pick& pick)
{
    std::string out = "Picked, in start order:";
    for (const ExportRow* row : pick.picked)
        out += " " + row->bib;
    out += "\n";
    for (const auto& skipped : pick.skipped)
        out += "Skipped " + skipped.row->bib + ": " + skipped.reason + "\n";
    return out;
}

std::string PickJsonMembers(const Pick& pick)
{
    std::vector<std::string> bibs;
    for (const ExportRow* row : pick.picked)
        bibs.push_back(row->bib);
    std::string out = ", \"picked\": " + JsonStringList(bibs) + ", \"skipped\": [";
    for (std::size_t i = 0; i < pick.skipped.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"bib\": " + JsonString(pick.skipped[i].row->bib)
               + ", \"reason\": " + JsonString(pick.skipped[i].reason) + "}";
    return out + "]";
}

}  // namespace korvane::cli
