#pragma once

#include "report/ReportDocument.h"

class QWidget;

namespace korvane::ui {

// Shows a report in a modal print preview: zoom, page navigation, page
// set-up, print, save as PDF and close. Returns when the preview is closed.
void ShowPrintPreview(QWidget* parent, const report::LoadedTemplate& loaded, const report::ValueLookup& value);

}  // namespace korvane::ui
