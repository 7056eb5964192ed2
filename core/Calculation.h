#pragma once

#include "Sheet.h"
#include "TimingExport.h"

#include <functional>
#include <string>
#include <vector>

namespace korvane {

struct DigitState;
class SettingsAccess;

inline constexpr const char* kMissingHandTimeMessage = "Missing Hand Time ??";

// Re-translates the windows after a message was put in the message line; the
// translation may replace the message line's text. Empty: nothing changes.
using ApplyLanguageFn = std::function<void(Sheet&)>;

// True when a time the calculation needs still holds a blank marker. Shows the
// message line: with "Missing Hand Time ??" when the missing hand time is
// incomplete, otherwise with "Wrong format !" for the incomplete rows.
bool CheckMissingInputs(Sheet& sheet, const ApplyLanguageFn& applyLanguage = {});

// The Calculate command: recolours each row's difference, saves the rows that
// have a bib, shows the sum of differences, the correction value and the EET,
// and saves the missing data and the sums, one setting at a time. Returns
// false when the input was incomplete (nothing but the message line changed).
// Conversion and settings errors propagate; what was done before stays done.
bool BtCalculateClick(Sheet& sheet, const DigitState& digits, SettingsAccess& settings,
                      const ApplyLanguageFn& applyLanguage = {});

// Restores row n from the settings: the stored texts under the field masks,
// and the difference computed from the stored texts (not the masked ones).
void LoadRow(int row, SettingsAccess& settings, const DigitState& digits, Sheet& sheet);

// Puts the ten competitors of an import pick into the rows (texts under the
// accuracies in force, each difference computed as start-up does) and the
// missing competitor's bib and hand time into theirs. The sums and the EET
// are emptied: they belonged to another sheet until Calculate.
void FillSheetFromPick(const Pick& pick, const DigitState& digits, Sheet& sheet);

// The text of an export time under the decimals in force (all its decimals
// where no accuracy is in force).
std::string ExportTimeText(const ExportTime& time, int digits);

// Restores the missing competitor's data and the two sums.
void LoadMissingData(SettingsAccess& settings, const DigitState& digits, Sheet& sheet);

// The digit state from the stored accuracy texts (default "1/1000").
DigitState LoadDigitState(SettingsAccess& settings);

// The whole sheet as start-up restores it.
Sheet LoadSheet(SettingsAccess& settings, const DigitState& digits);

// The names of the time fields that still hold a blank marker, in sheet order,
// the missing hand time first.
std::vector<std::string> IncompleteFields(const Sheet& sheet);

}  // namespace korvane
