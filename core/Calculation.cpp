/*
 * Connects a Sheet with stored settings and with import picks. Start-up builds a DigitState with
 * LoadDigitState first and passes it to LoadSheet, which fills an empty sheet row by row and then
 * the missing competitor's data. Calculate first checks for blank markers. It then colours and
 * sums each row's difference, derives the correction as a tenth of the sum rounded to the
 * electronic decimals, and subtracts it from the missing hand time to give the EET. Each of these
 * values is written back to the settings as it is produced.
 */
#include "Calculation.h"

#include "Accuracy.h"
#include "EntryChecks.h"
#include "SettingsAccess.h"
#include "TimeValues.h"

namespace korvane {
namespace {

// Looks for '_', the blank marker that every table mask uses.
bool HasBlank(const std::string& text)
{
    return text.find('_') != std::string::npos;
}

// A row's difference from the two time texts as they were stored or typed.
void ShowDifference(int row, const std::string& hand, const std::string& electronic, const DigitState& digits,
                    Sheet& sheet)
{
    const double delta = TimeDelta(digits, hand, electronic);
    sheet.Field(row, RowColumn::Delta) = NumberToText(delta);
    sheet.Colour(row) = ColourForDelta(delta);
}

}  // namespace

bool CheckMissingInputs(Sheet& sheet, const ApplyLanguageFn& applyLanguage)
{
    // The missing hand time is checked first. When it is incomplete, the rows are not examined and
    // only its message is shown.
    if (HasBlank(sheet.TEMissingHandTime)) {
        sheet.LbMessageText = kMissingHandTimeMessage;
        if (applyLanguage)
            applyLanguage(sheet);
        sheet.LbMessageShown = true;
        return true;
    }
    bool incomplete = false;
    for (int row = 1; row <= kRowCount; ++row)
        if (HasBlank(sheet.Field(row, RowColumn::Hand)) || HasBlank(sheet.Field(row, RowColumn::Electronic)))
            incomplete = true;
    if (incomplete) {
        // The line may still hold an older message; say what is wrong now.
        sheet.LbMessageText = kWrongFormatMessage;
        if (applyLanguage)
            applyLanguage(sheet);
        sheet.LbMessageShown = true;
    }
    return incomplete;
}

bool BtCalculateClick(Sheet& sheet, const DigitState& digits, SettingsAccess& settings,
                      const ApplyLanguageFn& applyLanguage)
{
    // Hides any earlier message, so a complete run ends with the message line hidden.
    sheet.LbMessageShown = false;
    if (CheckMissingInputs(sheet, applyLanguage))
        return false;

    double sum = 0;
    for (int row = 1; row <= kRowCount; ++row) {
        const std::string& hand = sheet.Field(row, RowColumn::Hand);
        const std::string& electronic = sheet.Field(row, RowColumn::Electronic);
        double delta = 0;
        // A row missing either time adds 0 to the sum and keeps its colour.
        if (!hand.empty() && !electronic.empty()) {
            delta = TimeDelta(digits, hand, electronic);
            sheet.Colour(row) = ColourForDelta(delta);
        }
        const std::string& bib = sheet.Field(row, RowColumn::Bib);
        // Only rows with a bib are stored, under keys numbered by row, such as "MT3" in section
        // "MT".
        if (!bib.empty()) {
            const std::string n = std::to_string(row);
            settings.WriteSetting("Bib", "Bib" + n, bib);
            settings.WriteSetting("MT", "MT" + n, hand);
            settings.WriteSetting("ET", "ET" + n, electronic);
        }
        // Each addition is done in long double and rounded back to double.
        sum = static_cast<double>(static_cast<long double>(sum) + static_cast<long double>(delta));
    }

    sheet.EDSumDeltas = NumberToText(sum);
    // The correction is a tenth of the sum, rounded to the electronic decimals. A sum of 0.14 with
    // three decimals gives 0.014.
    const double correction = RoundToDigits(digits.ETDigits, static_cast<double>(static_cast<long double>(sum) / 10));
    sheet.EDSumDeltasby10 = NumberToText(correction);

    const double handSeconds = TimeToSeconds(sheet.TEMissingHandTime);
    // Subtracting a 0.014 correction from a hand time of 10:12:15.47 gives 10:12:15.456 under
    // three electronic decimals.
    const double eet = static_cast<double>(static_cast<long double>(handSeconds) - static_cast<long double>(correction));
    // A result that does not fit the electronic mask, such as a negative one, is shown as raw text
    // rather than forced into the mask.
    sheet.TEEETCalculated = ResultFieldText(digits.ETMask, SecondsToTime(digits.ETDigits, eet));

    settings.WriteSetting("Missing", "Bib", sheet.TEMissingBib);
    settings.WriteSetting("Missing", "HandTime", sheet.TEMissingHandTime);
    settings.WriteSetting("Missing", "EET", sheet.TEEETCalculated);
    settings.WriteSetting("Calculs", "sumDeltas", sheet.EDSumDeltas);
    settings.WriteSetting("Calculs", "Sumdeltasby10", sheet.EDSumDeltasby10);
    return true;
}

void LoadRow(int row, SettingsAccess& settings, const DigitState& digits, Sheet& sheet)
{
    const std::string n = std::to_string(row);
    // An empty or absent stored value leaves the field as EmptySheet made it.
    const std::string bib = settings.ReadSetting("Bib", "Bib" + n, "");
    if (!bib.empty())
        sheet.Field(row, RowColumn::Bib) = bib;
    const std::string hand = settings.ReadSetting("MT", "MT" + n, "");
    if (!hand.empty())
        sheet.Field(row, RowColumn::Hand) = MaskedText(digits.MTMask, hand);
    const std::string electronic = settings.ReadSetting("ET", "ET" + n, "");
    if (!electronic.empty())
        sheet.Field(row, RowColumn::Electronic) = MaskedText(digits.ETMask, electronic);
    // The difference is computed only when both times were stored, and from the stored texts.
    if (!hand.empty() && !electronic.empty())
        ShowDifference(row, hand, electronic, digits, sheet);
}

std::string ExportTimeText(const ExportTime& time, int digits)
{
    // With no accuracy in force (0 digits) the time keeps all the decimals it was exported with.
    return time.SheetText(digits > 0 ? digits : static_cast<int>(time.decimals.size()));
}

void FillSheetFromPick(const Pick& pick, const DigitState& digits, Sheet& sheet)
{
    // Fills rows up to whichever is smaller, kRowCount or the number of picked competitors. Rows
    // beyond the pick keep their previous content.
    for (int row = 1; row <= kRowCount && static_cast<std::size_t>(row) <= pick.picked.size(); ++row) {
        const ExportRow& competitor = *pick.picked[static_cast<std::size_t>(row - 1)];
        const std::string hand = ExportTimeText(*competitor.hand, digits.MTDigits);
        const std::string electronic = ExportTimeText(*competitor.electronic, digits.ETDigits);
        sheet.Field(row, RowColumn::Bib) = competitor.bib;
        sheet.Field(row, RowColumn::Hand) = MaskedText(digits.MTMask, hand);
        sheet.Field(row, RowColumn::Electronic) = MaskedText(digits.ETMask, electronic);
        ShowDifference(row, hand, electronic, digits, sheet);
    }
    sheet.TEMissingBib = pick.missing->bib;
    sheet.TEMissingHandTime = MaskedText(digits.MTMask, ExportTimeText(*pick.missing->hand, digits.MTDigits));
    // An empty text under the mask shows the blank layout, ready for the next Calculate.
    sheet.TEEETCalculated = MaskedText(digits.ETMask, "");
    sheet.EDSumDeltas.clear();
    sheet.EDSumDeltasby10.clear();
}

void LoadMissingData(SettingsAccess& settings, const DigitState& digits, Sheet& sheet)
{
    sheet.TEMissingBib = settings.ReadSetting("Missing", "Bib", "");
    sheet.TEMissingHandTime = MaskedText(digits.MTMask, settings.ReadSetting("Missing", "HandTime", ""));
    sheet.TEEETCalculated = ResultFieldText(digits.ETMask, settings.ReadSetting("Missing", "EET", ""));
    sheet.EDSumDeltas = settings.ReadSetting("Calculs", "Sumdeltas", "");
    sheet.EDSumDeltasby10 = settings.ReadSetting("Calculs", "Sumdeltasby10", "");
}

DigitState LoadDigitState(SettingsAccess& settings)
{
    // Each accuracy falls back to "1/1000" when no stored label exists. An unknown stored label
    // leaves that kind at 0 digits and an empty mask.
    return DigitStateFromLabels(settings.ReadSetting("Parametres", "MT_accuracy", "1/1000"),
                                settings.ReadSetting("Parametres", "ET_accuracy", "1/1000"));
}

Sheet LoadSheet(SettingsAccess& settings, const DigitState& digits)
{
    // Starts from the empty sheet for these digits, then restores every row, then the missing
    // competitor and the sums.
    Sheet sheet = EmptySheet(digits);
    for (int row = 1; row <= kRowCount; ++row)
        LoadRow(row, settings, digits, sheet);
    LoadMissingData(settings, digits, sheet);
    return sheet;
}

// The missing hand time comes first, then each row's hand and electronic fields in that order, as
// RowFieldName names them.
std::vector<std::string> IncompleteFields(const Sheet& sheet)
{
    std::vector<std::string> names;
    if (HasBlank(sheet.TEMissingHandTime))
        names.emplace_back("TEMissingHandTime");
    for (int row = 1; row <= kRowCount; ++row) {
        for (RowColumn column : {RowColumn::Hand, RowColumn::Electronic})
            if (HasBlank(sheet.Field(row, column)))
                names.push_back(RowFieldName(row, column));
    }
    return names;
}

}  // namespace korvane
