#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

// Which column a time belongs to: hand times (or System B) and electronic times
// are kept to different accuracies.
enum class TimeKind { Hand, Electronic };

// One row of the accuracy table: "1/1000" means three decimals.
struct Accuracy {
    std::string_view label;
    int decimals;
    std::string_view mask;
    bool inHandList;
    bool inElectronicList;
};

// The whole table, in the order the lists show it.
std::span<const Accuracy> AccuracyTable();

// The labels offered for one kind of time, in table order.
std::span<const std::string_view> AccuracyLabels(TimeKind kind);

// Exact lookup of a list text among the labels of its kind.
std::optional<Accuracy> LookupAccuracy(std::string_view label, TimeKind kind);

// Decimals and masks in force. All zero and empty until an accuracy label is
// looked up successfully; an unknown label leaves that kind untouched.
struct DigitState {
    int MTDigits = 0;
    int ETDigits = 0;
    int DeltaDigits = 0;
    std::string MTMask;
    std::string ETMask;

    // Looks `label` up for `kind`; on success takes its decimals and mask.
    // Either way DeltaDigits becomes the larger digit count. Returns whether
    // the label was found.
    bool Apply(TimeKind kind, std::string_view label);

    const std::string& MaskFor(TimeKind kind) const { return kind == TimeKind::Hand ? MTMask : ETMask; }
};

// The digit state that start-up builds from the two stored list texts.
DigitState DigitStateFromLabels(std::string_view handLabel, std::string_view electronicLabel);

// An edit mask in the three-field notation "!00:00:00.000;1;_": the layout
// ("0" takes a digit, anything else is a fixed character), whether fixed
// characters belong to the text, and the blank marker.
struct EditMask {
    std::string layout;
    bool keepLiterals = true;
    char blank = '_';

    bool IsDigitSlot(std::size_t position) const { return layout[position] == '0'; }
};

// The parsed form of a mask text; nothing for the empty text (no mask).
std::optional<EditMask> ParseEditMask(std::string_view mask);

// The text a field under `mask` shows after `text` has been put into it:
// position by position, fixed characters from the layout, digits kept at
// digit positions, the blank marker wherever the text has no digit. Text
// beyond the layout is cut. With no mask the text is shown as it is.
std::string MaskedText(std::string_view mask, std::string_view text);

// True when `text` stands as a field under `mask` would show it: as long as
// the layout, every fixed character in place, a digit or the blank marker at
// every digit position (or a space, which stands for one in a text put
// into a field). Any text fits no mask.
bool FitsMask(std::string_view mask, std::string_view text);

// What a read-only result field (the EET) shows for `text`: the text under the
// mask when it fits or is empty, otherwise the text exactly as it stands, so
// that a figure is never shown as a different one (a negative EET, or one of
// 100 hours or more).
std::string ResultFieldText(std::string_view mask, std::string_view text);

// The text to put into a field whose mask changes from `oldMask` to
// `newMask`, given the text it shows now: blank positions become spaces, then
// as many "0" as the new mask is longer are appended, or as many characters
// as it is shorter are cut from the end. Nothing is rounded. A text that does
// not fit the old mask (a result shown as it stands) is left unchanged.
std::string RemaskText(std::string_view shown, std::string_view oldMask, std::string_view newMask);

}  // namespace korvane
