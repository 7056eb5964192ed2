/*
 * Loads report templates, paints them page by page, writes them as PDF, and gathers from the
 * stored settings what a printed sheet shows. LoadPrintTemplate prefers an explicit path, then the
 * default file in the current folder, then the template in the program's resources. ParseNamed
 * puts the template's name into any parse error. A device must get FirstPageLayout before painting
 * starts, after which RenderReport changes layouts only between pages. WritePdf renders into
 * memory first and writes the file only once rendering is finished.
 */
#include "ReportDocument.h"

#include "Catalogue.h"

#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/Language.h"
#include "core/SettingsAccess.h"
#include "core/TimeValues.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace korvane::report {
namespace {

// Templates are a few kilobytes; a file far larger is no template.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;

// Rethrows a parse failure with the template's name in front, keeping the parser's own message
// after it.
ReportTemplate ParseNamed(const QByteArray& xml, const QString& name)
{
    try {
        return ParseTemplate(xml);
    } catch (const TemplateError& error) {
        throw TemplateError(QStringLiteral("The report template \"%1\" is damaged: %2")
                                .arg(name, QString::fromUtf8(error.what()))
                                .toStdString());
    }
}

QPageLayout LayoutOf(const ReportPage& page)
{
    // ExactMatch keeps the template's millimetre size instead of letting Qt substitute a close
    // standard paper size.
    const QPageSize size(page.paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace

ReportTemplate BuiltInTemplate()
{
    QFile file(QStringLiteral(":/report/korvane.lrf"));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError("The built-in report template is missing from the program.");
    return ParseNamed(file.readAll(), QStringLiteral("(built-in)"));
}

LoadedTemplate LoadPrintTemplate(const QString& path)
{
    const QString wanted = path.isEmpty() ? QString::fromLatin1(kTemplateFileName) : path;
    QFile file(wanted);
    // Only the default name falls back to the built-in template when the file is missing; an
    // explicit path that does not exist fails at the open below with ReportFileError.
    if (path.isEmpty() && !file.exists())
        return {BuiltInTemplate(), QString(), true};
    const QString shown = QFileInfo(wanted).absoluteFilePath();
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(QStringLiteral("Cannot read the report template \"%1\": %2")
                                  .arg(shown, file.errorString())
                                  .toStdString());
    // The size is checked after opening and before reading, so an oversized file is never loaded;
    // it is reported as damaged, not as unreadable.
    if (file.size() > kMaxTemplateBytes)
        throw TemplateError(QStringLiteral("The report template \"%1\" is damaged: it is far too large to be a template")
                                .arg(shown)
                                .toStdString());
    return {ParseNamed(file.readAll(), shown), shown, false};
}

void RenderReport(QPainter& painter, QPagedPaintDevice& device, const ReportTemplate& report, const ValueLookup& value)
{
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        // Only between pages, the layout is changed before newPage, so the new page takes it, and
        // only when it differs from the current one.
        if (i > 0) {
            // The first page's layout was set before painting began.
            if (!device.pageLayout().isEquivalentTo(LayoutOf(report.pages[i])))
                device.setPageLayout(LayoutOf(report.pages[i]));
            device.newPage();
        }
        PaintPage(painter, device, report.pages[i], value);
    }
}

QPageLayout FirstPageLayout(const ReportTemplate& report)
{
    return report.pages.empty() ? QPageLayout() : LayoutOf(report.pages.front());
}

void WritePdf(const QString& path, const ReportTemplate& report, const ValueLookup& value)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is destroyed before the writer at the end of this block, which ends
        // painting, so the whole PDF is in the buffer before it is copied out.
        QPdfWriter writer(&buffer);
        // Painting coordinates use 600 dots per inch.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Korvane"));
        writer.setPageLayout(FirstPageLayout(report));
        QPainter painter(&writer);
        RenderReport(painter, writer, report, value);
    }
    // Written beside the target and renamed over it: a full disk leaves no half file.
    QSaveFile file(path);
    // A short write also counts as a failure; without a commit, the target file is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit())
        throw ReportFileError(QStringLiteral("Cannot write \"%1\": %2")
                                  .arg(QFileInfo(path).absoluteFilePath(), file.errorString())
                                  .toStdString());
}

ReportSource SourceFromSettings(SettingsAccess& settings)
{
    ReportSource source;
    const DigitState digits = LoadDigitState(settings);
    // A hand-edited row time that does not convert prints without its
    // difference, as the window shows it.
    source.sheet = EmptySheet(digits);
    // Each row is loaded on its own, so one row that does not convert does not stop the rows after
    // it.
    for (int row = 1; row <= kRowCount; ++row) {
        try {
            LoadRow(row, settings, digits, source.sheet);
        } catch (const ConversionError&) {
        }
    }
    LoadMissingData(settings, digits, source.sheet);
    // A stored language that is not recognised falls back to index 0, and "English" is used when
    // nothing is stored.
    const auto index = LanguageIndex(settings.ReadSetting("Parametres", "Language", "English")).value_or(0);
    source.langCode = QString::fromUtf8(Languages()[static_cast<std::size_t>(index)].code);
    // The catalogue for langCode is loaded before the captions and the title are read from it.
    LoadCatalogue(source.langCode);
    source.captions = CaptionsFromCatalogue();
    source.title = TitleFromCatalogue();
    // Number separators follow the system locale, not the report language.
    source.separators = SeparatorsOf(QLocale::system());
    return source;
}

}  // namespace korvane::report
