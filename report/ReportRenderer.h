#pragma once

#include "ReportTemplate.h"

#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace korvane::report {

using ValueLookup = std::function<QString(const QString& name)>;

// An object where it prints on the page, in design units.
struct PlacedObject {
    const ReportObject* object;
    QRectF rect;
};

// Places a page's objects through their bands, for a one-page report.
std::vector<PlacedObject> LayOutPage(const ReportPage& page);

// Paints one page on a device whose origin is the paper's top-left corner
// (a printer set to full page, a PDF writer without margins). Memo texts get
// their variables from `value`.
void PaintPage(QPainter& painter, const QPaintDevice& device, const ReportPage& page, const ValueLookup& value);

// The families tried for a template's font: the named one, then a
// metric-compatible stand-in, so the layout holds where the font is missing.
QStringList FontFamiliesFor(const QString& family);

}  // namespace korvane::report
