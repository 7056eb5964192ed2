// Runs every benchmark, then prints the ratios that the targets are stated in.

#include "core/FloatEnv.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Keeps each benchmark's median time and counters.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // For a repeated benchmark, only its median aggregate is kept, because its single iteration
    // runs and its other aggregates are skipped. A benchmark run once is kept as it is.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            // Repeated benchmarks are read by their median; single runs as they are.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1)
                continue;
            // Keyed by the bare function name, without the repetition or aggregate suffix, so main
            // can look a benchmark up by its name.
            const std::string& name = run.run_name.function_name;
            // Seconds per iteration: the accumulated real time divided by the iteration count.
            seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            // Counters are kept as "benchmark.counter", for example
            // StartupMainWindowVersusEmptyWindow.TimeRatio.
            for (const auto& [counter, value] : run.counters)
                counters[name + "." + counter] = value;
        }
        // The console table is still printed as usual.
        ConsoleReporter::ReportRuns(runs);
    }
    // True when both benchmarks have a time, that is, when both ran under the current filter.
    bool Has(const std::string& a, const std::string& b) const { return seconds.count(a) && seconds.count(b); }

    std::map<std::string, double> seconds;
    std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv)
{
    korvane::InitFloatingPoint();
    // The print benchmark drives a window in this process, off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set before QApplication is built, so the window benchmarks run
    // without a display.
    QApplication app(argc, argv);
    // benchmark::Initialize takes its own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& s = reporter.seconds;
    std::printf("\n");
    // Each summary is printed only when every benchmark it needs has run, so a filtered run simply
    // omits it.
    if (reporter.Has("CalculateWithSettingsFile", "OneSettingsWrite") && s.count("CalculationAlone")) {
        const double click = s.at("CalculateWithSettingsFile");
        const double write = s.at("OneSettingsWrite");
        std::printf("Calculate with its 35 durable writes: %.3f ms (median); one settings write: %.3f ms; "
                    "calculation alone: %.2f us\n", click * 1e3, write * 1e3, s.at("CalculationAlone") * 1e6);
        std::printf("Ratio Calculate click / one settings write: %.1f\n", click / write);
        // Times are kept in seconds, so 0.050 is the 50 ms target; the printout scales by 1e3 for
        // milliseconds and 1e6 for microseconds.
        std::printf("Target, a Calculate click under 50 ms: %s\n", click < 0.050 ? "met" : "NOT MET");
    }
    if (reporter.Has("JournalAppend", "OneSettingsWrite")) {
        const double append = s.at("JournalAppend");
        const double write = s.at("OneSettingsWrite");
        // The append meets its target when it takes no longer than one settings write, that is, a
        // ratio of 1.0 or less.
        std::printf("Journal append: %.3f ms (median); ratio to one settings write %.2f; target at most 1.0: %s\n",
                    append * 1e3, append / write, append / write <= 1.0 ? "met" : "NOT MET");
    }
    const auto& c = reporter.counters;
    const std::string startup = "StartupMainWindowVersusEmptyWindow.";
    if (c.count(startup + "TimeRatio")) {
        const double timeRatio = c.at(startup + "TimeRatio");
        const double memoryRatio = c.at(startup + "MemoryRatio");
        std::printf("Start-up to first paint (medians of 15 alternating runs): main window %.1f ms, "
                    "empty window %.1f ms, ratio %.2f\n",
                    c.at(startup + "MainWindowMs"), c.at(startup + "EmptyWindowMs"), timeRatio);
        std::printf("Peak memory: main window %.1f MiB, empty window %.1f MiB, ratio %.2f\n",
                    c.at(startup + "MainWindowPeakMiB"), c.at(startup + "EmptyWindowPeakMiB"), memoryRatio);
        std::printf("Target, at most 1.5 times the empty window: time %s, memory %s\n",
                    timeRatio <= 1.5 ? "met" : "NOT MET", memoryRatio <= 1.5 ? "met" : "NOT MET");
    }
    if (s.count("PrintClickToFirstPreviewPage") && c.count(startup + "EmptyWindowMs")) {
        const double print = s.at("PrintClickToFirstPreviewPage") * 1e3;
        // The counter is already in milliseconds, so the print time is scaled to match. For
        // example, 40 ms against an 80 ms empty window gives 0.50, which is met.
        const double ratio = print / c.at(startup + "EmptyWindowMs");
        std::printf("Print click to the preview's first painted page: %.1f ms (median of 5 x 5), "
                    "ratio to an empty window's start-up %.2f\n", print, ratio);
        std::printf("Target, at most 1.0: %s\n", ratio <= 1.0 ? "met" : "NOT MET");
    }
    const std::string download = "FtpDownloadVersusCurl.";
    if (c.count(download + "TimeRatio")) {
        const double ratio = c.at(download + "TimeRatio");
        const double peak = c.at(download + "PeakMiB");
        const double file = c.at(download + "FileMiB");
        std::printf("FTP download of %.0f MiB (medians of 3 alternating runs): Korvane %.0f ms (%.0f ms without the "
                    "500 ms pause before the log-out), curl %.0f ms, ratio %.2f; Korvane's peak memory %.1f MiB\n",
                    file, c.at(download + "KorvaneMs"), c.at(download + "KorvaneLessPauseMs"), c.at(download + "CurlMs"),
                    ratio, peak);
        // The memory target grows with the file: a 100 MiB file allows a peak of up to 150 MiB.
        std::printf("Targets, time at most 1.2 times curl's: %s; peak memory at most the file + 50 MiB: %s\n",
                    ratio <= 1.2 ? "met" : "NOT MET", peak <= file + 50 ? "met" : "NOT MET");
    }
    // The exit status is 0 whether or not the targets are met.
    return 0;
}
