#pragma once

#include "Sheet.h"

#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace korvane {

struct DigitState;

// A row of a calculated sheet: its texts and the difference the calculation
// computed from them.
struct RowResult {
    std::string bib;
    std::string hand;
    std::string electronic;
    std::string delta;  // empty unless both times are filled
    bool red = false;
};

std::vector<RowResult> RowResults(const Sheet& sheet, const DigitState& digits);

// A text as a JSON string, quotes included.
std::string JsonString(const std::string& text);

// One calculation as the journal keeps it.
struct JournalRecord {
    int number = 0;  // from 1, oldest first, when read back
    std::string time;  // local, ISO 8601 with offset
    std::string version;
    std::string mtAccuracy, etAccuracy;
    std::string missingBib, missingHand;
    std::vector<RowResult> rows;
    std::string sum, correction, eet;
};

// The journal beside a settings file.
inline constexpr const char* kJournalFileName = "Korvanejournal.jsonl";
std::string JournalPathFor(const std::string& settingsPath);

// The record of a calculation that just completed on `sheet`.
JournalRecord RecordOfCalculation(const Sheet& sheet, const DigitState& digits, const std::string& mtAccuracy,
                                  const std::string& etAccuracy);

// The current local time as 2026-12-16T10:12:15+01:00.
std::string LocalTimeIso8601();

// One JSON object: the keys of the calculation's JSON, then time, version,
// the accuracies and the missing competitor; "number" first when asked.
std::string RecordJson(const JournalRecord& record, bool withNumber = false);

// The record one journal line holds; nothing when the line is not a whole
// record (a crash cut it short).
std::optional<JournalRecord> RecordOfLine(std::string_view line);

struct JournalContents {
    std::vector<JournalRecord> records;
    int damagedLines = 0;  // lines that are no whole record
};

// The sheet a record shows: its rows with their differences and colours, the
// missing competitor, the sums and the EET.
Sheet SheetOfRecord(const JournalRecord& record);

}  // namespace korvane
