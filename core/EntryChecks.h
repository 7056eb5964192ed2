#pragma once

#include "Sheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct DigitState;

inline constexpr const char* kWrongFormatMessage = "Wrong format !";
inline constexpr const char* kWrongHandTimeMessage = "Wrong format for hand time or system B !";

// What a field is, by the first three letters of its name.
enum class FieldKind { Bib, Hand, Electronic, Delta, Other };
FieldKind KindOfField(std::string_view name);

// A row difference to show: its text and its colour.
struct ShownDelta {
    std::string text;
    DeltaColour colour = DeltaColour::Info;
};

// What the window does after a check. The message line is hidden first in
// every case; `message` is the message then placed in it and shown.
struct CheckResult {
    std::optional<std::string> message;
    bool returnFocus = false;
    // The new difference of the row, when a complete electronic time was left.
    std::optional<ShownDelta> delta;
};

// A field of the sheet being left. `position` is the field's tag (1..40 for
// the rows), `text` the text it shows ("_" at untyped positions), and
// `handText` the text of the row's hand time (read for electronic times).
// An incomplete time asks for "Wrong format !" and gets the focus back unless
// nothing was typed at its first position; a complete one with hours above
// 23 or minutes or seconds above 59 asks for the same message and keeps the
// focus moving; a complete, plausible electronic time gives the row's new
// difference. Throws ConversionError for unmasked texts that do not convert.
CheckResult MaskEditExit(int position, std::string_view name, std::string_view text, std::string_view handText,
                         const DigitState& digits);

// The missing hand time left incomplete after a change.
CheckResult MaskHandTimeExit(std::string_view text);

}  // namespace korvane
