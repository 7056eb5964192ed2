// Import times: the sheet filled from a timing export.

#include "MainWindow.h"

#include "ErrorReport.h"
#include "ImportDialog.h"

#include "core/Calculation.h"
#include "settings/FileIO.h"

#include <QFile>
#include <QLabel>

namespace korvane::ui {

// Reads a timing export, lets the user pick from its rows, then writes the pick into the sheet on
// screen.
void TForm1::BtImportClick()
{
    RunHandler(this, [this] {
        const QString path = ChooseImportFile(this);
        if (path.isEmpty())
            return;
        std::vector<ExportRow> rows;
        {
            // The busy cursor covers only the reading and parsing block.
            const BusyCursor busy;
            const auto bytes = settings::ReadWholeFile(QFile::encodeName(path).toStdString());
            // Thrown out of the lambda to RunHandler, like a parse error.
            if (!bytes)
                throw ExportError("\"" + path.toStdString() + "\" does not exist.");
            try {
                rows = ReadTimingExport(*bytes);
            } catch (const ExportError&) {
                // Perhaps only the headers are unknown: let the user name the columns.
                const auto headers = ExportHeaders(*bytes);
                // With fewer than three headers there is nothing to map, so the first parse error
                // is rethrown.
                if (headers.size() < 3)
                    throw;
                const auto choice = AskColumns(this, headers);
                // Cancelling the column choice ends the import with the sheet untouched.
                if (!choice)
                    return;
                rows = ReadTimingExport(*bytes, *choice);
            }
        }
        ImportDialog dialog(this, std::move(rows));
        if (dialog.exec() != QDialog::Accepted || !dialog.CurrentPick())
            return;
        // Starts from the window's current sheet rather than an empty one.
        Sheet sheet = SheetFromWindow();
        FillSheetFromPick(*dialog.CurrentPick(), digits_, sheet);
        ShowSheet(sheet);
    });
}

}  // namespace korvane::ui
