#pragma once

#include "ReportRenderer.h"
#include "ReportTemplate.h"
#include "ReportValues.h"

#include <QPageLayout>
#include <QString>

#include <stdexcept>

class QPagedPaintDevice;
class QPainter;

namespace korvane {
class SettingsAccess;
}

namespace korvane::report {

// The template file's name, looked for in the current folder at every print.
inline constexpr const char* kTemplateFileName = "korvane.lrf";

// A template or an output file that cannot be read or written.
class ReportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadedTemplate {
    ReportTemplate report;
    QString path;          // the file read, or empty for the built-in one
    bool builtIn = false;
};

// The template for a print: `path` when given (it must exist), otherwise
// "korvane.lrf" in the current folder, otherwise the one built into the
// program. Read anew at every call. Throws ReportFileError when the file
// cannot be read and TemplateError when it is damaged (both name the file).
LoadedTemplate LoadPrintTemplate(const QString& path = {});

// The built-in template, as shipped.
ReportTemplate BuiltInTemplate();

// The page size and orientation of the report's first page, to give the
// device before painting begins.
QPageLayout FirstPageLayout(const ReportTemplate& report);

// Paints every page of the report, one page of the device each; later pages
// take their own size and orientation where the device allows it. The
// painter is active on the device.
void RenderReport(QPainter& painter, QPagedPaintDevice& device, const ReportTemplate& report, const ValueLookup& value);

// Writes the report as a PDF file, whole or not at all. Throws ReportFileError.
void WritePdf(const QString& path, const ReportTemplate& report, const ValueLookup& value);

// What the stored sheet prints: its texts, the differences computed from the
// stored times, and the captions of the stored language (whose catalogue
// this loads).
ReportSource SourceFromSettings(SettingsAccess& settings);

}  // namespace korvane::report
