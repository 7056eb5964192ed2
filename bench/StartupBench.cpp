// How long the main window takes to come up, against an empty Qt window:
// each run is a whole process, from its start to the first paint of its
// window on the offscreen platform, and its peak memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder holding a settings file with a full, calculated sheet.
class FullSheetFolder {
public:
    // Creates the folder under the current directory and writes Korvaneconfig.ini with CRLF line
    // ends. The file holds the accuracies, ten rows per section, the missing competitor and the
    // sums.
    FullSheetFolder()
    {
        folder_ = std::filesystem::current_path() / "korvane-bench-startup";
        std::filesystem::create_directories(folder_);
        std::ofstream file(folder_ / "Korvaneconfig.ini", std::ios::binary | std::ios::trunc);
        file << "[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\nLanguage=English\r\n";
        // An empty format means the row number itself. Otherwise n-1 fills %d, so MT row 1 is
        // "10:00:12.40" and row 10 is "10:09:12.40".
        const char* kSections[][2] = {{"Bib", ""}, {"MT", "10:0%d:12.40"}, {"ET", "10:0%d:12.386"}};
        for (const auto& section : kSections) {
            file << "\r\n[" << section[0] << "]\r\n";
            for (int n = 1; n <= 10; ++n) {
                char value[32];
                if (*section[1])
                    std::snprintf(value, sizeof value, section[1], n - 1);
                else
                    std::snprintf(value, sizeof value, "%d", n);
                file << section[0] << n << "=" << value << "\r\n";
            }
        }
        file << "\r\n[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\nEET=10:12:15.456\r\n"
             << "\r\n[Calculs]\r\nsumDeltas=0.14\r\nSumdeltasby10=0.014\r\n";
    }
    // Deletes the folder and everything written into it, including anything the started programs
    // left there.
    ~FullSheetFolder() { std::filesystem::remove_all(folder_); }
    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

struct ProcessRun {
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Forks, then in the child moves into the folder, forces the offscreen platform and the
// quit-after-first-paint flag, and silences stderr before exec. Any failure in the child exits
// with 127. The parent's timing covers fork, exec, start-up and exit.
ProcessRun RunToFirstPaint(const char* program, const std::filesystem::path& folder)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("KORVANE_QUIT_AFTER_FIRST_PAINT", "1", 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        if (!freopen("/dev/null", "w", stderr))
            _exit(127);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 blocks until the child ends and returns its resource usage. On Linux ru_maxrss is the
    // child's peak resident size in KiB.
    wait4(child, &status, 0, &usage);
    ProcessRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    // A run counts as ok only on a normal exit with status 0. A signal, or any 127 exit from the
    // child, fails it.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // A true median: the middle value for an odd count, the mean of the two middle values for an
    // even one. With 15 samples it is the element at index 7 after sorting.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the two programs in alternation, so that both meet the same machine
// load, and reports the medians and their ratios as counters.
void StartupMainWindowVersusEmptyWindow(benchmark::State& state)
{
    // The first two pairs only warm caches and are discarded. The 15 pairs after them are
    // measured.
    constexpr int kWarmUps = 2;
    constexpr int kPairs = 15;
    FullSheetFolder folder;
    for (auto _ : state) {
        std::vector<double> window, empty;
        long windowPeak = 0, emptyPeak = 0;
        for (int i = 0; i < kWarmUps + kPairs; ++i) {
            // Each pair starts the main window first and the empty window second, both in the same
            // settings folder.
            const ProcessRun a = RunToFirstPaint(KORVANE_WINDOW, folder.Path());
            const ProcessRun b = RunToFirstPaint(KORVANE_EMPTY_WINDOW, folder.Path());
            if (!a.ok || !b.ok) {
                state.SkipWithError("a program did not start and end cleanly");
                return;
            }
            if (i < kWarmUps)
                continue;
            window.push_back(a.seconds);
            empty.push_back(b.seconds);
            windowPeak = std::max(windowPeak, a.peakKiB);
            emptyPeak = std::max(emptyPeak, b.peakKiB);
        }
        const double windowMedian = Median(window);
        const double emptyMedian = Median(empty);
        state.SetIterationTime(windowMedian);
        state.counters["MainWindowMs"] = windowMedian * 1e3;
        state.counters["EmptyWindowMs"] = emptyMedian * 1e3;
        state.counters["TimeRatio"] = windowMedian / emptyMedian;
        state.counters["MainWindowPeakMiB"] = windowPeak / 1024.0;
        state.counters["EmptyWindowPeakMiB"] = emptyPeak / 1024.0;
        // Peaks are compared as doubles. For example, 80 MiB against 40 MiB gives 2.0.
        state.counters["MemoryRatio"] = static_cast<double>(windowPeak) / static_cast<double>(emptyPeak);
    }
}

// One iteration is enough because each iteration already runs 17 pairs of processes.
BENCHMARK(StartupMainWindowVersusEmptyWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
