// The checks made while the sheet is filled in, and the message line they
// report through. The decisions are core's; this file wires them to fields.

#include "MainWindow.h"

#include "ErrorReport.h"
#include "MaskedEdit.h"
#include "Translation.h"

#include "core/EntryChecks.h"

#include <QLabel>

namespace korvane::ui {
namespace {

// The messages core puts in the line, marked here for the catalogues.
[[maybe_unused]] const char* const kCoreMessages[] = {
    QT_TRANSLATE_NOOP("TForm1", "Wrong format !"),
    QT_TRANSLATE_NOOP("TForm1", "Wrong format for hand time or system B !"),
    QT_TRANSLATE_NOOP("TForm1", "Missing Hand Time ??"),
};

}  // namespace

void TForm1::ShowMessage(const std::string& source)
{
    messageSource_ = source;
    SetTranslatableMessage(LbMessage, "TForm1", messageSource_.c_str());
    LbMessage->show();
}

void TForm1::HideMessage()
{
    LbMessage->hide();
}

void TForm1::MaskEditChange()
{
    HideMessage();
}

void TForm1::TEMissingBibChange()
{
    // Typing a bib changes nothing until Calculate.
}

void TForm1::MaskEditExit(MaskedEdit* field)
{
    RunHandler(this, [&] {
        HideMessage();
        const int position = field->Tag();
        const bool hasHandField = position > 1 && position <= kRowFieldCount;
        const QString hand = hasHandField ? RowEdit(position - 1)->TimeText() : QString();
        const CheckResult result = korvane::MaskEditExit(position, field->objectName().toStdString(),
                                                         field->TimeText().toStdString(), hand.toStdString(), digits_);
        if (result.message)
            ShowMessage(*result.message);
        if (result.returnFocus)
            field->ReturnFocus();
        if (result.delta) {
            RowEdit(position + 1)->SetShownText(QString::fromStdString(result.delta->text));
            ShowDeltaColour((position + 1) / 4, result.delta->colour);
        }
    });
}

void TForm1::MaskHandTimeExit(MaskedEdit* field)
{
    HideMessage();
    const CheckResult result = korvane::MaskHandTimeExit(field->TimeText().toStdString());
    if (result.message)
        ShowMessage(*result.message);
    if (result.returnFocus)
        field->ReturnFocus();
}

}  // namespace korvane::ui
