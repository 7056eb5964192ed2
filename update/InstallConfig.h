#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane::update {

// The installation's own configuration file, beside the executable or in the
// system configuration folder.
inline constexpr const char* kInstallConfigName = "korvane-install.ini";
// Names the one file to use instead (how tests point the program at their servers).
inline constexpr const char* kInstallConfigVariable = "KORVANE_INSTALL_CONFIG";

enum class FtpTls { Required, Optional, None };

// A host with the port it carries, or the protocol's default.
struct HostPort {
    std::string host;
    int port = 0;
};

// "127.0.0.1:8080", "updates.example.org", "[::1]:21". Nothing for a text
// that names no host or carries a port that is no port.
std::optional<HostPort> ParseHostPort(const std::string& text, int defaultPort);

// What the installation says about updates. An empty UpdateHost means no
// version check.
struct InstallConfig {
    std::string updateHost;
    std::string ftpHost;
    std::string ftpUser;
    std::string publisherKey;
    FtpTls ftpTls = FtpTls::Optional;
    std::string ftpCaFile;
    // The file the values came from; empty when there is none.
    std::string source;
};

// A configuration file that cannot be read, or holds a value that means nothing.
class InstallConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the configuration is looked for, in order; the first file found is
// used whole.
struct ConfigPlaces {
    std::string named;                 // from KORVANE_INSTALL_CONFIG: this file alone, which must exist
    std::vector<std::string> folders;  // beside the executable, then the system folder
};

// The places for this process: the environment variable, the executable's
// folder and /etc/korvane.
ConfigPlaces DefaultConfigPlaces(const std::string& executableFolder);

// Reads the configuration from the first place that has it; the empty
// configuration when none has. Throws InstallConfigError.
InstallConfig LoadInstallConfig(const ConfigPlaces& places);

// The text of FtpTls as written in the file.
const char* FtpTlsName(FtpTls tls);

}  // namespace korvane::update
