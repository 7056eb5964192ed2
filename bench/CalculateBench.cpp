// How long a Calculate click takes, and how much of it is the settings file.

#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/FloatEnv.h"
#include "core/SettingsAccess.h"
#include "settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace korvane;

const char* const kRows[][3] = {
    {"1", "10:00:01.23", "10:00:01.215"}, {"2", "10:01:12.40", "10:01:12.386"},
    {"3", "10:02:25.01", "10:02:25.020"}, {"4", "10:03:40.55", "10:03:40.531"},
    {"5", "10:04:58.72", "10:04:58.709"}, {"6", "10:06:10.08", "10:06:10.077"},
    {"7", "10:07:21.66", "10:07:21.648"}, {"8", "10:08:33.90", "10:08:33.912"},
    {"9", "10:09:47.31", "10:09:47.295"}, {"10", "10:11:02.14", "10:11:02.126"},
};

Sheet WorkedExample(const DigitState& digits)
{
    Sheet sheet = EmptySheet(digits);
    for (int n = 1; n <= kRowCount; ++n)
        for (int column = 0; column < 3; ++column)
            sheet.Field(n, static_cast<RowColumn>(column)) = kRows[n - 1][column];
    sheet.TEMissingBib = "42";
    sheet.TEMissingHandTime = "10:12:15.47";
    return sheet;
}

class DiscardSettings : public SettingsAccess {
public:
    std::string ReadSetting(std::string_view, std::string_view, std::string_view fallback) override
    {
        return std::string(fallback);
    }
    void WriteSetting(std::string_view, std::string_view, std::string_view value) override
    {
        benchmark::DoNotOptimize(value.data());
    }
};

// A settings file in a fresh folder of the working disk (where the real file lives).
class BenchFile {
public:
    BenchFile()
    {
        folder_ = std::filesystem::current_path() / "korvane-bench-settings";
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "Korvaneconfig.ini").string();
        std::filesystem::remove(path_);
    }
    ~BenchFile() { std::filesystem::remove_all(folder_); }
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

const DigitState kDigits = DigitStateFromLabels("1/100", "1/1000");

void CalculateWithSettingsFile(benchmark::State& state)
{
    BenchFile file;
    settings::SettingsFile settings(file.Path());
    for (auto _ : state) {
        Sheet sheet = WorkedExample(kDigits);
        BtCalculateClick(sheet, kDigits, settings);
    }
}

void OneSettingsWrite(benchmark::State& state)
{
    BenchFile file;
    settings::SettingsFile settings(file.Path());
    Sheet sheet = WorkedExample(kDigits);
    BtCalculateClick(sheet, kDigits, settings);  // a full sheet in the file, as after a calculation
    for (auto _ : state)
        settings.WriteSetting("Calculs", "Sumdeltasby10", "0.008");
}

void CalculationAlone(benchmark::State& state)
{
    DiscardSettings settings;
    for (auto _ : state) {
        Sheet sheet = WorkedExample(kDigits);
        BtCalculateClick(sheet, kDigits, settings);
        benchmark::DoNotOptimize(sheet.TEEETCalculated.data());
    }
}

BENCHMARK(CalculateWithSettingsFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(OneSettingsWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(CalculationAlone)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the medians so that the ratio can be printed after the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // seconds
};

}  // namespace

int main(int argc, char** argv)
{
    InitFloatingPoint();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians;
    if (m.count("CalculateWithSettingsFile") && m.count("OneSettingsWrite") && m.count("CalculationAlone")) {
        const double click = m.at("CalculateWithSettingsFile");
        const double write = m.at("OneSettingsWrite");
        std::printf("\nMedians: Calculate with its 35 durable writes %.3f ms; one settings write %.3f ms; "
                    "calculation alone %.2f us\n", click * 1e3, write * 1e3, m.at("CalculationAlone") * 1e6);
        std::printf("Ratio Calculate click / one settings write: %.1f\n", click / write);
        std::printf("Target: a Calculate click under 50 ms: %s\n", click < 0.050 ? "met" : "NOT MET");
    }
    return 0;
}
