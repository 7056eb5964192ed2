#pragma once

#include <array>
#include <string>

namespace korvane {

struct DigitState;

inline constexpr int kRowCount = 10;
inline constexpr int kRowFieldCount = 4 * kRowCount;

// Background of a row's difference: red beyond one second, otherwise the
// platform's information (tooltip) colour.
enum class DeltaColour { Info, Red };

// The four fields of a row, in the order they stand in RowEdits.
enum class RowColumn { Bib = 0, Hand = 1, Electronic = 2, Delta = 3 };

// The fields the calculation reads and writes, each as the text its field
// shows: time fields with "_" at every position not typed yet.
struct Sheet {
    // Position p (1..40) is RowEdits[p - 1]; row n holds 4n-3 .. 4n.
    std::array<std::string, kRowFieldCount> RowEdits;
    std::array<DeltaColour, kRowCount> DeltaColours{};

    std::string TEMissingBib;
    std::string TEMissingHandTime;
    std::string TEEETCalculated;
    std::string EDSumDeltas;
    std::string EDSumDeltasby10;

    std::string LbMessageText = "Wrong Format !";
    bool LbMessageShown = false;

    std::string& Field(int row, RowColumn column) { return RowEdits[Index(row, column)]; }
    const std::string& Field(int row, RowColumn column) const { return RowEdits[Index(row, column)]; }
    DeltaColour& Colour(int row) { return DeltaColours[static_cast<std::size_t>(row - 1)]; }
    DeltaColour Colour(int row) const { return DeltaColours[static_cast<std::size_t>(row - 1)]; }

    static std::size_t Index(int row, RowColumn column)
    {
        return static_cast<std::size_t>(4 * (row - 1) + static_cast<int>(column));
    }
};

// The name of a row field: "Bib3", "MTime3", "ETime3", "Delta3".
std::string RowFieldName(int row, RowColumn column);

// A sheet as a new window shows it: empty texts, blank time fields under
// their masks, info colours, message hidden.
Sheet EmptySheet(const DigitState& digits);

// The colour rule for a difference: red when strictly beyond one second.
DeltaColour ColourForDelta(double delta);

}  // namespace korvane
