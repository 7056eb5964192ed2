/*
 * Keeps a fixed table of five accuracies, from "1/100" to "1/1000000". Each entry carries its
 * decimals, its edit mask and whether the hand list, the electronic list or both offer it. Lookups
 * match a label exactly among the entries of one kind. DigitState::Apply copies the decimals and
 * mask of a found entry into the state in force. The mask functions parse the
 * "layout;literals;blank" notation and use it to show, check and re-mask field texts.
 */
#include "Accuracy.h"

#include <algorithm>
#include <array>

namespace korvane {
namespace {

// Every mask has exactly as many trailing "0" slots as its entry has decimals. "1/100" is offered
// only to hand times; the last flag keeps it out of the electronic list.
constexpr std::array<Accuracy, 5> kTable{{
    {"1/100", 2, "!00:00:00.00;1;_", true, false},
    {"1/1000", 3, "!00:00:00.000;1;_", true, true},
    {"1/10000", 4, "!00:00:00.0000;1;_", true, true},
    {"1/100000", 5, "!00:00:00.00000;1;_", true, true},
    {"1/1000000", 6, "!00:00:00.000000;1;_", true, true},
}};

// These label lists repeat the list flags of kTable in table order and have to be kept in step
// with them by hand.
constexpr std::array<std::string_view, 5> kHandLabels{"1/100", "1/1000", "1/10000", "1/100000", "1/1000000"};
constexpr std::array<std::string_view, 4> kElectronicLabels{"1/1000", "1/10000", "1/100000", "1/1000000"};

bool InList(const Accuracy& accuracy, TimeKind kind)
{
    return kind == TimeKind::Hand ? accuracy.inHandList : accuracy.inElectronicList;
}

}  // namespace

std::span<const Accuracy> AccuracyTable()
{
    return kTable;
}

std::span<const std::string_view> AccuracyLabels(TimeKind kind)
{
    if (kind == TimeKind::Hand)
        return kHandLabels;
    return kElectronicLabels;
}

// Matches the label exactly and only among entries offered to the kind. "1/100" looked up as
// Electronic therefore gives nothing.
std::optional<Accuracy> LookupAccuracy(std::string_view label, TimeKind kind)
{
    const auto found = std::find_if(kTable.begin(), kTable.end(),
        [&](const Accuracy& a) { return a.label == label && InList(a, kind); });
    if (found == kTable.end())
        return std::nullopt;
    return *found;
}

bool DigitState::Apply(TimeKind kind, std::string_view label)
{
    const auto accuracy = LookupAccuracy(label, kind);
    if (accuracy) {
        (kind == TimeKind::Hand ? MTDigits : ETDigits) = accuracy->decimals;
        (kind == TimeKind::Hand ? MTMask : ETMask) = std::string(accuracy->mask);
    }
    // Recomputed even when the lookup failed, so it always follows the current digit counts. Hand
    // 2 and electronic 3 give 3.
    DeltaDigits = std::max(MTDigits, ETDigits);
    return accuracy.has_value();
}

DigitState DigitStateFromLabels(std::string_view handLabel, std::string_view electronicLabel)
{
    DigitState state;
    state.Apply(TimeKind::Hand, handLabel);
    state.Apply(TimeKind::Electronic, electronicLabel);
    return state;
}

// "!00:00:00.000;1;_" parses to the layout "00:00:00.000", keepLiterals true (anything but "0"
// counts as true) and blank '_'. Without a ';' the defaults stay. The blank changes only when a
// character follows the second ';'.
std::optional<EditMask> ParseEditMask(std::string_view mask)
{
    if (mask.empty())
        return std::nullopt;
    EditMask parsed;
    const auto firstSep = mask.find(';');
    std::string_view layout = mask.substr(0, firstSep);
    if (!layout.empty() && layout.front() == '!')
        layout.remove_prefix(1);
    parsed.layout = std::string(layout);
    if (firstSep != std::string_view::npos) {
        std::string_view rest = mask.substr(firstSep + 1);
        const auto secondSep = rest.find(';');
        parsed.keepLiterals = rest.substr(0, secondSep) != "0";
        if (secondSep != std::string_view::npos && secondSep + 1 < rest.size())
            parsed.blank = rest[secondSep + 1];
    }
    return parsed;
}

std::string MaskedText(std::string_view mask, std::string_view text)
{
    const auto parsed = ParseEditMask(mask);
    if (!parsed)
        return std::string(text);
    std::string shown = parsed->layout;
    // Only layout positions are visited, so text beyond the layout is dropped. Under "00:00:00.00"
    // the text "10:05:3" shows as "10:05:3_.__".
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!parsed->IsDigitSlot(i))
            continue;
        const bool digit = i < text.size() && text[i] >= '0' && text[i] <= '9';
        shown[i] = digit ? text[i] : parsed->blank;
    }
    return shown;
}

bool FitsMask(std::string_view mask, std::string_view text)
{
    const auto parsed = ParseEditMask(mask);
    if (!parsed)
        return true;
    // The length must match the layout exactly, so a longer result such as one of 100 hours fails
    // here.
    if (text.size() != parsed->layout.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool fits = parsed->IsDigitSlot(i) ? (text[i] >= '0' && text[i] <= '9') || text[i] == parsed->blank || text[i] == ' '
                                                 : text[i] == parsed->layout[i];
        if (!fits)
            return false;
    }
    return true;
}

std::string ResultFieldText(std::string_view mask, std::string_view text)
{
    // An empty text goes through MaskedText and shows the layout with blanks in every digit slot.
    if (text.empty() || FitsMask(mask, text))
        return MaskedText(mask, text);
    return std::string(text);
}

std::string RemaskText(std::string_view shown, std::string_view oldMask, std::string_view newMask)
{
    if (!FitsMask(oldMask, shown))
        return std::string(shown);
    std::string text(shown);
    if (const auto parsed = ParseEditMask(oldMask))
        std::replace(text.begin(), text.end(), parsed->blank, ' ');
    // Table masks differ only in trailing "0" slots, so the mask length difference equals the
    // decimals difference. Going from "1/100" to "1/1000", "10:05:12.40" becomes "10:05:12.400".
    if (newMask.size() >= oldMask.size())
        text.append(newMask.size() - oldMask.size(), '0');
    else
        text.resize(text.size() - std::min(text.size(), oldMask.size() - newMask.size()));
    return text;
}

}  // namespace korvane
