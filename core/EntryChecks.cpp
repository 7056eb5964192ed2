#include "EntryChecks.h"

#include "TimeValues.h"

namespace korvane {
namespace {

bool HasBlank(std::string_view text)
{
    return text.find('_') != std::string_view::npos;
}

// 1-based, clipped to the text, as the range tests read hours, minutes and seconds.
std::string_view Copy(std::string_view text, std::size_t start, std::size_t count)
{
    if (start > text.size())
        return {};
    return text.substr(start - 1, count);
}

// An incomplete text: the message, and the focus back when something was typed
// at the first position (the user is still in the middle of the time).
CheckResult Incomplete(std::string_view text, const char* message)
{
    CheckResult result;
    result.message = message;
    result.returnFocus = !text.empty() && text.front() != '_';
    return result;
}

}  // namespace

FieldKind KindOfField(std::string_view name)
{
    const std::string_view prefix = name.substr(0, 3);
    if (prefix == "Bib")
        return FieldKind::Bib;
    if (prefix == "MTi")
        return FieldKind::Hand;
    if (prefix == "ETi")
        return FieldKind::Electronic;
    if (prefix == "Del")
        return FieldKind::Delta;
    return FieldKind::Other;
}

CheckResult MaskEditExit(int position, std::string_view name, std::string_view text, std::string_view handText,
                         const DigitState& digits)
{
    if (position < 1 || position > kRowFieldCount)
        return {};
    const FieldKind kind = KindOfField(name);
    if (kind != FieldKind::Hand && kind != FieldKind::Electronic)
        return {};
    if (HasBlank(text))
        return Incomplete(text, kWrongFormatMessage);

    CheckResult result;
    const bool inRange = IsIntAtMost(Copy(text, 1, 2), 23) && IsIntAtMost(Copy(text, 4, 2), 59)
                         && IsIntAtMost(Copy(text, 7, 2), 59);
    if (!inRange) {
        result.message = kWrongFormatMessage;
        return result;
    }
    if (kind == FieldKind::Electronic) {
        const double delta = TimeDelta(digits, handText, text);
        result.delta = ShownDelta{NumberToText(delta), ColourForDelta(delta)};
    }
    return result;
}

CheckResult MaskHandTimeExit(std::string_view text)
{
    if (!HasBlank(text))
        return {};
    return Incomplete(text, kWrongHandTimeMessage);
}

}  // namespace korvane
