// Print: the sheet through the report template, in a preview.

#include "MainWindow.h"

#include "ErrorReport.h"
#include "PrintPreview.h"

#include "report/ReportValues.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>

namespace korvane::ui {

report::ReportSource TForm1::ReportSourceFromWindow() const
{
    report::ReportSource source;
    source.title = windowTitle();
    source.langCode = langCode_;
    for (const char* control : {"LbMissingBib", "LbMissingHandTime", "LbET", "LbDelta", "LbSommeDelta",
                                "LbSommeDeltaby10", "LbEETCalculated", "LbForbib"})
        source.captions.insert(QString::fromLatin1(control), findChild<QLabel*>(control)->text());
    source.captions.insert(QStringLiteral("gbMissing"), gbMissing->title());
    source.sheet = SheetFromWindow();
    source.separators = report::SeparatorsOf(QLocale::system());
    return source;
}

QString TForm1::frReport1GetValue(const QString& name) const
{
    return report::ReportValue(ReportSourceFromWindow(), name);
}

void TForm1::BtPrintClick()
{
    RunHandler(this, [this] {
        // Read once: the preview is modal, so the window cannot change while
        // the report asks for its values (the clock is still read each time).
        const report::ReportSource source = ReportSourceFromWindow();
        PrintReport([source](const QString& name) { return report::ReportValue(source, name); });
    });
}

void TForm1::PrintReport(const report::ValueLookup& value)
{
    std::optional<BusyCursor> busy(std::in_place);
    const report::LoadedTemplate loaded = report::LoadPrintTemplate();
    if (!loaded.report.warnings.isEmpty())
        ReportError(this, loaded.report.warnings.join("\n"));
    busy.reset();
    ShowPrintPreview(this, loaded, value);
}

}  // namespace korvane::ui
