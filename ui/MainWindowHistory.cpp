// The journal of calculations: every completed calculation is added to it,
// and History shows, reloads or prints any of them.

#include "MainWindow.h"

#include "ErrorReport.h"
#include "HistoryDialog.h"
#include "Translation.h"

#include "core/Journal.h"
#include "settings/JournalFile.h"

#include <QComboBox>

namespace korvane::ui {

void TForm1::JournalCalculation(const Sheet& sheet)
{
    try {
        AppendToJournal(JournalPathFor(settings_.Path()),
                        RecordOfCalculation(sheet, digits_, CbMTAccuracy->currentText().toStdString(),
                                            CbETAccuracy->currentText().toStdString()));
    } catch (const JournalError& error) {
        // The result stands on screen and in the settings file all the same.
        ReportError(this, Translate("TForm1", QT_TRANSLATE_NOOP("TForm1", "The calculation stands, but its journal "
                                                                          "entry is missing:"))
                              + "\n" + QString::fromUtf8(error.what()));
    }
}

void TForm1::BtHistoryClick()
{
    RunHandler(this, [this] {
        const JournalContents journal = ReadJournal(JournalPathFor(settings_.Path()));
        HistoryDialog dialog(this, journal);
        const int action = dialog.exec();
        const JournalRecord* record = dialog.Chosen();
        if (!record)
            return;
        if (action == HistoryDialog::Load) {
            // As choosing them in the lists would: stored, and the fields re-masked.
            CbMTAccuracy->setCurrentText(QString::fromStdString(record->mtAccuracy));
            CbETAccuracy->setCurrentText(QString::fromStdString(record->etAccuracy));
            ShowSheet(SheetOfRecord(*record));
        } else if (action == HistoryDialog::Print) {
            report::ReportSource source = ReportSourceFromWindow();
            source.sheet = SheetOfRecord(*record);
            PrintReport([source](const QString& name) { return report::ReportValue(source, name); });
        }
    });
}

}  // namespace korvane::ui
