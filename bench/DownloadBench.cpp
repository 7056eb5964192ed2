// The FTP download of a 64 MiB installer from a local pyftpdlib server:
// Korvane's download window against the curl tool fetching the same file,
// in alternation, and Korvane's peak memory while it downloads.

#include "support/Peers.h"
#include "support/TempDir.h"
#include "ui/DownloadWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// 64 << 20 is 67,108,864 bytes. It sets both the size of the generated file and the FileMiB
// counter, which reads 64.
constexpr std::size_t kFileBytes = 64u << 20;

// Answers every password request with "bench", whatever the argument. This matches the password
// the server is created with and the one in the curl URL.
class FixedPassword : public korvane::update::PasswordSource {
public:
    std::optional<std::string> Password(const std::string&) override { return "bench"; }
};

// The peak resident memory of this process since the last reset, in KiB.
long PeakKiB()
{
    // Scans the status file for the VmHWM line and reads its number with stol, which skips the
    // spaces after the six-character tag and stops at " kB". Returns 0 when the file cannot be
    // read or has no such line.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void ResetPeak()
{
    // On Linux, writing 5 to clear_refs resets the process's peak resident size. PeakKiB then
    // reports only what was reached after this point.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts a copy of the values and takes the element at size/2. With three samples this is the
// second smallest; with an even count it is the upper of the two middle values.
double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FtpDownloadVersusCurl(benchmark::State& state)
{
    korvane::test::TempDir root;
    korvane::test::TempDir target;
    {
        // Fills 64 MiB eight bytes at a time from a generator with the fixed seed 7, so every run
        // serves identical bytes. The size is a multiple of 8, so no tail byte stays zero.
        std::string bytes(kFileBytes, '\0');
        std::mt19937_64 generator(7);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const auto value = generator();
            std::memcpy(&bytes[i], &value, 8);
        }
        std::ofstream(root.File("Korvane_install_9.9.9.exe"), std::ios::binary) << bytes;
    }
    // The server's user and password must match the config's ftpUser, the FixedPassword answer and
    // the curl URL.
    korvane::test::FtpServer server(root.Path(), "timing", "bench");
    korvane::update::InstallConfig config;
    config.ftpHost = server.Host();
    config.ftpUser = "timing";
    config.ftpTls = korvane::update::FtpTls::None;
    FixedPassword password;
    korvane::ui::TForm2 form(nullptr, config, password);

    const QString local = QString::fromStdString(target.File("korvane_install_9.9.9.exe"));
    // --disable-epsv makes curl use PASV. curl writes to a separate file, so it never overwrites
    // the file the window downloads.
    const std::string curlCommand = "curl -s --disable-epsv -o '" + target.File("curl.exe") + "' 'ftp://timing:bench@"
                                    + server.Host() + "/Korvane_install_9.9.9.exe'";
    for (auto _ : state) {
        std::vector<double> korvane, curl;
        long peak = 0;
        // Three alternating Korvane/curl pairs expose both tools to the same load. The peak is the
        // maximum over the three Korvane downloads. curl runs as a child process, so its memory is
        // not part of this process's figure.
        for (int i = 0; i < 3; ++i) {
            ResetPeak();
            auto start = std::chrono::steady_clock::now();
            if (!form.DownloadInstaller("/Korvane_install_9.9.9.exe", local)) {
                state.SkipWithError("the download failed");
                return;
            }
            korvane.push_back(Seconds(start));
            peak = std::max(peak, PeakKiB());
            start = std::chrono::steady_clock::now();
            if (korvane::test::Shell(curlCommand) != 0) {
                state.SkipWithError("curl failed");
                return;
            }
            curl.push_back(Seconds(start));
        }
        const double ours = MedianOf(korvane);
        const double theirs = MedianOf(curl);
        // The time reported to the benchmark library is Korvane's median, including the logout
        // pause.
        state.SetIterationTime(ours);
        state.counters["KorvaneMs"] = ours * 1e3;
        // The window waits 500 ms after closing the file before it logs out.
        state.counters["KorvaneLessPauseMs"] = ours * 1e3 - 500;
        state.counters["CurlMs"] = theirs * 1e3;
        // The ratio removes the 0.5 s pause first. For example, a 1.3 s median against curl's 0.4
        // s gives (1.3 - 0.5) / 0.4 = 2.0.
        state.counters["TimeRatio"] = (ours - 0.5) / theirs;
        state.counters["PeakMiB"] = peak / 1024.0;
        state.counters["FileMiB"] = static_cast<double>(kFileBytes) / (1 << 20);
    }
}

// Iterations(1) is enough because each iteration already runs three pairs and reports medians.
BENCHMARK(FtpDownloadVersusCurl)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
