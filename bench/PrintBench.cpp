// From the Print click to the preview's first painted page, in process on
// the offscreen platform, with a full sheet and the built-in template.

#include "support/TempDir.h"
#include "support/WorkedExample.h"
#include "ui/MainWindow.h"
#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Notes the first paint inside a print preview and closes the preview.
class FirstPreviewPaint : public QObject {
public:
    // Installed on the application, this filter sees every paint event. It walks from the painted
    // widget up through its parents, so a paint of the preview widget or of any widget inside it
    // counts.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
                if (!qobject_cast<QPrintPreviewWidget*>(widget))
                    continue;
                painted = true;
                at = std::chrono::steady_clock::now();
                // Rejecting the dialog is deferred to a zero-delay timer so it runs after the
                // current paint event has been handled. The dialog is found as the active modal
                // widget.
                QTimer::singleShot(0, [] {
                    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
                        dialog->reject();
                });
                break;
            }
        }
        // Returning false lets every event, the paint included, reach its widget unchanged.
        return false;
    }
    bool painted = false;
    // The time of the first preview paint. It is meaningful only when painted is true.
    std::chrono::steady_clock::time_point at;
};

void PrintClickToFirstPreviewPage(benchmark::State& state)
{
    auto* app = qApp;  // made by the benchmark's main
    korvane::test::TempDir dir;
    const QString previous = QDir::currentPath();
    // Moves the current folder to a temporary one, so any files read or written relative to it
    // land there. The previous folder is restored after the loop.
    QDir::setCurrent(QString::fromStdString(dir.Path()));
    korvane::ui::TForm1 window;
    window.show();
    // Rows are numbered from 1 and the worked example from 0, so row n takes entry n-1 for its bib
    // and both times.
    for (int n = 1; n <= korvane::kRowCount; ++n) {
        window.RowField(n, korvane::RowColumn::Bib)->SetShownText(korvane::test::kWorkedExample[n - 1].bib);
        window.RowField(n, korvane::RowColumn::Hand)->SetShownText(korvane::test::kWorkedExample[n - 1].hand);
        window.RowField(n, korvane::RowColumn::Electronic)->SetShownText(korvane::test::kWorkedExample[n - 1].electronic);
    }
    for (auto _ : state) {
        // A fresh watcher for each iteration resets painted. It is removed right after the click
        // returns, before its result is read.
        FirstPreviewPaint watcher;
        app->installEventFilter(&watcher);
        const auto start = std::chrono::steady_clock::now();
        window.BtPrintClick();
        app->removeEventFilter(&watcher);
        if (!watcher.painted) {
            state.SkipWithError("the preview painted no page");
            break;
        }
        // Measures from the click to the first preview paint, not to the moment the dialog closes.
        state.SetIterationTime(std::chrono::duration<double>(watcher.at - start).count());
    }
    QDir::setCurrent(previous);
}

// Each of the 5 repetitions runs 5 timed clicks on the same filled window.
BENCHMARK(PrintClickToFirstPreviewPage)->UseManualTime()->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
