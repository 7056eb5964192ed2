/*
 * Finds and reads the installation's INI file and turns its [Update] section into an
 * InstallConfig. LoadInstallConfig picks the file (the named one alone, otherwise the first
 * existing one in the folders) and reads it whole. It hands the bytes to Parse, which checks the
 * TLS mode and both host values before returning. Read failures and meaningless values become
 * InstallConfigError. ParseHostPort serves both as that check and as the parser for host:port
 * texts.
 */
#include "InstallConfig.h"

#include "settings/FileIO.h"
#include "settings/IniDocument.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sys/stat.h>

namespace korvane::update {
namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

InstallConfig Parse(const std::string& path, const std::string& bytes)
{
    const auto document = settings::IniDocument::Parse(bytes);
    // A missing key reads as an empty string.
    const auto value = [&](const char* key) { return document.Value("Update", key).value_or(""); };
    InstallConfig config;
    config.source = path;
    config.updateHost = value("UpdateHost");
    config.ftpHost = value("FtpHost");
    config.ftpUser = value("FtpUser");
    config.publisherKey = value("PublisherKey");
    config.ftpCaFile = value("FtpCaFile");
    const std::string tls = value("FtpTls");
    // The comparison is case-sensitive, so "Required" is refused.
    if (tls.empty() || tls == "optional")
        config.ftpTls = FtpTls::Optional;
    else if (tls == "required")
        config.ftpTls = FtpTls::Required;
    else if (tls == "none")
        config.ftpTls = FtpTls::None;
    else
        throw InstallConfigError("The installation configuration \"" + path + "\" is damaged: FtpTls is \"" + tls
                                 + "\", not required, optional or none");
    struct Host { const char* name; const std::string& value; int port; };
    // Only validity is checked here: the stored strings keep the text as written, and an empty
    // host is allowed.
    for (const Host& host : {Host{"UpdateHost", config.updateHost, 80}, Host{"FtpHost", config.ftpHost, 21}})
        if (!host.value.empty() && !ParseHostPort(host.value, host.port))
            throw InstallConfigError("The installation configuration \"" + path + "\" is damaged: " + host.name + " \""
                                     + host.value + "\" is no host");
    return config;
}

}  // namespace

std::optional<HostPort> ParseHostPort(const std::string& text, int defaultPort)
{
    HostPort result{text, defaultPort};
    std::string portText;
    // Bracketed form: "[::1]:21" gives host "::1" and port 21, while "[::1]" keeps the default
    // port. Anything other than ':' after ']' is refused.
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        result.host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return std::nullopt;
            portText = text.substr(close + 2);
        }
    } else if (const auto colon = text.find(':'); colon != std::string::npos) {
        if (text.find(':', colon + 1) != std::string::npos)
            return std::nullopt;  // a bare IPv6 address must be bracketed
        result.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    }
    if (result.host.empty())
        return std::nullopt;
    // A host is a name or an address, never a path, a user or a query.
    for (char c : result.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':'))
            return std::nullopt;
    // text cannot be empty here, because an empty host has already returned. "host:" with no
    // digits fails, as do "host:80x" (parsing stops before the end) and port 0.
    if (!portText.empty() || text.back() == ':') {
        int port = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (error != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
            return std::nullopt;
        result.port = port;
    }
    return result;
}

ConfigPlaces DefaultConfigPlaces(const std::string& executableFolder)
{
    ConfigPlaces places;
    // An empty variable counts as unset.
    if (const char* named = std::getenv(kInstallConfigVariable); named && *named)
        places.named = named;
    places.folders = {executableFolder, "/etc/korvane"};
    return places;
}

InstallConfig LoadInstallConfig(const ConfigPlaces& places)
{
    std::string path = places.named;
    // A named file is used alone and must exist; the folders are searched only when no file is
    // named.
    if (path.empty()) {
        for (const std::string& folder : places.folders) {
            const std::string candidate = folder + "/" + kInstallConfigName;
            if (Exists(candidate)) {
                path = candidate;
                break;
            }
        }
        // Finding no file anywhere is no error. It gives the empty configuration, with an empty
        // source.
        if (path.empty())
            return {};
    }
    std::optional<std::string> bytes;
    try {
        bytes = settings::ReadWholeFile(path);
    } catch (const settings::SettingsError& error) {
        throw InstallConfigError("Cannot read the installation configuration \"" + path + "\": " + error.Reason());
    }
    if (!bytes)
        throw InstallConfigError("Cannot read the installation configuration \"" + path + "\": No such file or directory");
    return Parse(path, *bytes);
}

const char* FtpTlsName(FtpTls tls)
{
    switch (tls) {
    case FtpTls::Required: return "required";
    case FtpTls::None: return "none";
    case FtpTls::Optional: break;
    }
    // Reached for Optional and for any value outside the enum.
    return "optional";
}

}  // namespace korvane::update
