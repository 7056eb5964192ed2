/*
 * Builds a modal Qt print preview for a loaded report template. A high-resolution printer, set to
 * the template's first page layout, drives QPrintPreviewDialog. Its paintRequested signal renders
 * the report onto whatever printer the dialog hands over. The dialog's own toolbar gains a PDF
 * export and a close button. Everything lives on ShowPrintPreview's stack and exec() blocks until
 * the dialog closes, so the lambdas can keep references to the template and the dialog.
 */
#include "PrintPreview.h"

#include "ErrorReport.h"
#include "Translation.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace korvane::ui {
namespace {

constexpr const char* kContext = "PrintPreview";

QString Words(const char* source)
{
    return Translate(kContext, source);
}

void AddSaveAsPdf(QPrintPreviewDialog& dialog, const report::LoadedTemplate& loaded, const report::ValueLookup& value)
{
    // The toolbar is the dialog's internal one, found by type. When none is found the preview
    // still works, only without the two extra buttons.
    auto* toolbar = dialog.findChild<QToolBar*>();
    if (!toolbar)
        return;
    toolbar->addSeparator();
    QAction* save = toolbar->addAction(Words(QT_TRANSLATE_NOOP("PrintPreview", "Save as PDF...")));
    save->setObjectName("SaveAsPdf");
    // loaded and the dialog are captured by reference, which holds because the action is destroyed
    // with the dialog before ShowPrintPreview returns; value is captured as a copy.
    QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &loaded, value] {
        QString path = QFileDialog::getSaveFileName(&dialog, Words(QT_TRANSLATE_NOOP("PrintPreview", "Save as PDF")),
                                                    QDir::current().filePath(QStringLiteral("korvane.pdf")),
                                                    Words(QT_TRANSLATE_NOOP("PrintPreview", "PDF files (*.pdf)")));
        if (path.isEmpty())
            return;
        // The extension is compared without case: "report" becomes "report.pdf", while
        // "REPORT.PDF" is kept as it is.
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        const BusyCursor busy;
        RunHandler(&dialog, [&] { report::WritePdf(path, loaded.report, value); });
    });
    QAction* close = toolbar->addAction(Words(QT_TRANSLATE_NOOP("PrintPreview", "Close")));
    close->setObjectName("ClosePreview");
    // reject ends the exec() call in ShowPrintPreview, which then returns.
    QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
}

}  // namespace

void ShowPrintPreview(QWidget* parent, const report::LoadedTemplate& loaded, const report::ValueLookup& value)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);  // the template places objects from the paper's corner
    printer.setDocName(QStringLiteral("Korvane"));
    printer.setPageLayout(report::FirstPageLayout(loaded.report));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle(loaded.builtIn
                              ? Words(QT_TRANSLATE_NOOP("PrintPreview", "Print preview (built-in template: no korvane.lrf in %1)"))
                                    .arg(QDir::toNativeSeparators(QDir::currentPath()))
                              : Words(QT_TRANSLATE_NOOP("PrintPreview", "Print preview - %1")).arg(loaded.path));
    // The dialog calls this whenever it needs the pages. The report is drawn onto target, so page
    // set-up changes made in the dialog reach the renderer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        const BusyCursor busy;
        QPainter painter(target);
        report::RenderReport(painter, *target, loaded.report, value);
    });
    AddSaveAsPdf(dialog, loaded, value);
    // Without a parent the dialog opens at 900 by 1000 pixels.
    dialog.resize(parent ? parent->size() : QSize(900, 1000));
    dialog.exec();
}

}  // namespace korvane::ui
