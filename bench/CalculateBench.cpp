// How long a Calculate click takes, and how much of it is the settings file.

#include "core/Accuracy.h"
#include "core/Calculation.h"
#include "core/Journal.h"
#include "settings/JournalFile.h"
#include "core/SettingsAccess.h"
#include "settings/SettingsFile.h"
#include "support/WorkedExample.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace korvane;

// Builds a fresh sheet holding the worked example under the given accuracies. It is built anew in
// each iteration, so each click calculates the same inputs and the building is part of the
// measured time.
Sheet WorkedExample(const DigitState& digits)
{
    Sheet sheet = EmptySheet(digits);
    test::FillWorkedExample(sheet);
    return sheet;
}

// Settings that store nothing: every read gives its fallback and every write is dropped, so
// CalculationAlone times the calculation without the file.
class DiscardSettings : public SettingsAccess {
public:
    std::string ReadSetting(std::string_view, std::string_view, std::string_view fallback) override
    {
        return std::string(fallback);
    }
    void WriteSetting(std::string_view, std::string_view, std::string_view value) override
    {
        // Touching the value keeps the optimizer from removing the write calls.
        benchmark::DoNotOptimize(value.data());
    }
};

// A settings file in a fresh folder of the working disk (where the real file lives).
class BenchFile {
public:
    // Any file left from an earlier run is removed, so each benchmark starts without one; the
    // destructor removes the whole folder.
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

// These accuracy labels are shared by every benchmark here, and JournalAppend passes the same
// labels to the record.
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
    // Only this one write is timed, overwriting the same key again and again.
    for (auto _ : state)
        settings.WriteSetting("Calculs", "Sumdeltasby10", "0.008");
}

// One record appended to the journal, as every calculation adds it.
void JournalAppend(benchmark::State& state)
{
    BenchFile file;
    settings::SettingsFile settings(file.Path());
    Sheet sheet = WorkedExample(kDigits);
    BtCalculateClick(sheet, kDigits, settings);
    const JournalRecord record = RecordOfCalculation(sheet, kDigits, "1/100", "1/1000");
    const std::string journal = JournalPathFor(file.Path());
    // The same record is appended in every iteration, so the journal grows throughout the run.
    for (auto _ : state)
        AppendToJournal(journal, record);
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

// Nine repetitions with only their aggregates reported; BenchMain keeps the median of these.
BENCHMARK(CalculateWithSettingsFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(OneSettingsWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(JournalAppend)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(CalculationAlone)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
