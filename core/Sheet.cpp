/*
 * Builds row field names and blank sheets, and holds the rule that colours a row's difference.
 */
#include "Sheet.h"

#include "Accuracy.h"

#include <cmath>

namespace korvane {

std::string RowFieldName(int row, RowColumn column)
{
    static constexpr const char* kPrefixes[] = {"Bib", "MTime", "ETime", "Delta"};
    // RowColumn's value indexes this table, so both must keep the same order; row 3 with Hand
    // gives "MTime3".
    return kPrefixes[static_cast<int>(column)] + std::to_string(row);
}

Sheet EmptySheet(const DigitState& digits)
{
    Sheet sheet;
    for (int row = 1; row <= kRowCount; ++row) {
        sheet.Field(row, RowColumn::Hand) = MaskedText(digits.MTMask, "");
        sheet.Field(row, RowColumn::Electronic) = MaskedText(digits.ETMask, "");
    }
    sheet.TEMissingHandTime = MaskedText(digits.MTMask, "");
    sheet.TEEETCalculated = MaskedText(digits.ETMask, "");
    return sheet;
}

// For example, -1.5 gives red, while exactly 1 stays info.
DeltaColour ColourForDelta(double delta)
{
    // NaN compares false and so keeps the info colour.
    return std::fabs(delta) > 1 ? DeltaColour::Red : DeltaColour::Info;
}

}  // namespace korvane
