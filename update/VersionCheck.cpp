/*
 * Asks an update server for the latest version and decides whether it is newer than the running
 * one. FetchVersionDocument makes one size- and time-bounded HTTP GET, with Collect and Download
 * enforcing the size cap while data arrives. VersionFromDocument then reads "version" from the
 * JSON body. CheckForUpdate checks that version as a file-name component, writes the installer
 * path and name to the settings, compares it with CurrentVersion through IsNewerVersion, and
 * passes the localised message to showMessage. Every failure surfaces as UpdateError.
 */
#include "VersionCheck.h"

#include "core/SettingsAccess.h"
#include "core/Version.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QJsonValue>

#include <curl/curl.h>

#include <charconv>
#include <climits>
#include <memory>

namespace korvane::update {
namespace {

// Every dot starts a new part and empty parts are kept, so "1..2." gives "1", "", "2", "" and an
// empty text gives one empty part; the list is never empty.
std::vector<std::string> SplitParts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// A part as a signed 32-bit integer; 0 when it is none.
long PartValue(const std::string& part)
{
    // Parsing into int makes out-of-range values an error and so 0; "12a" stops early, "+" alone
    // leaves nothing to parse, both give 0, while "-3" gives -3.
    int value = 0;
    const char* begin = part.data();
    const char* end = part.data() + part.size();
    if (begin != end && *begin == '+')
        ++begin;  // an explicit plus sign, as integer conversions accept
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && begin != end ? value : 0;
}

// Lets the unique_ptr clean up the easy handle on every throw path of FetchVersionDocument.
struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// tooLarge tells a deliberate size abort apart from a network failure once curl_easy_perform has
// returned.
struct Download {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // The check comes before appending, so body never grows past limit: with limit 65536 and 65000
    // bytes held, a 1000-byte chunk ends the transfer.
    if (download->body.size() + bytes > download->limit) {
        download->tooLarge = true;
        return 0;  // ends the transfer
    }
    download->body.append(data, bytes);
    return bytes;
}

}  // namespace

bool IsNewerVersion(const std::string& local, const std::string& remote)
{
    const auto localParts = SplitParts(local);
    const auto remoteParts = SplitParts(remote);
    // Only the common prefix is compared: local "1.9" and remote "1.10" give true, while "1.2" and
    // "1.2.1" give false.
    const std::size_t n = std::min(localParts.size(), remoteParts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const long r = PartValue(remoteParts[i]);
        const long l = PartValue(localParts[i]);
        if (r != l)
            return r > l;
    }
    return false;
}

bool IsFileNameComponent(const std::string& text)
{
    // An empty text passes, since the loop never runs; bytes outside ASCII fail every range test.
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

std::string VersionFromDocument(const std::string& body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    if (error.error != QJsonParseError::NoError)
        throw UpdateError("The version document is not valid JSON: " + error.errorString().toStdString());
    if (!document.isObject())
        throw UpdateError("The version document is not a JSON object.");
    const QJsonValue version = document.object().value(QStringLiteral("version"));
    // A missing key gives undefined here, while an explicit null falls through to the last throw.
    if (version.isUndefined())
        throw UpdateError("The version document has no \"version\".");
    if (version.isString())
        return version.toString().toStdString();
    // Read as text: numbers and booleans give their JSON text, as a JSON
    // reader's text conversion does; objects, arrays and null give none.
    if (version.isDouble() || version.isBool())
        return QJsonDocument(QJsonArray{version}).toJson(QJsonDocument::Compact).mid(1).chopped(1).toStdString();
    throw UpdateError("The \"version\" of the version document is not a text.");
}

std::string FetchVersionDocument(const HostPort& server, const FetchLimits& limits)
{
    // A function-local static runs curl_global_init once; a failure is remembered, so every later
    // call throws.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw UpdateError("The network library could not be started.");
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw UpdateError("The network library could not be started.");
    const bool bracket = server.host.find(':') != std::string::npos;
    const std::string url = "http://" + (bracket ? "[" + server.host + "]" : server.host) + ":"
                            + std::to_string(server.port) + "/velmora/trova_version.json";
    Download download;
    download.limit = limits.maxBody;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl.get(), CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
    // CURLOPT_TIMEOUT_MS counts from the start, connection included, so both limits are added:
    // 3000 + 5000 = 8000 ms by default.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>((limits.connect + limits.whole).count()));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // "*" turns off proxies for every host, and NOSIGNAL keeps curl's timeouts from using signals.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    const CURLcode result = curl_easy_perform(curl.get());
    // Checked before result, since a size abort also makes curl_easy_perform report a write error.
    if (download.tooLarge)
        throw UpdateError("The version document from " + server.host + " is larger than " + std::to_string(limits.maxBody / 1024) + " KiB.");
    if (result != CURLE_OK)
        throw UpdateError("The update server " + server.host + ":" + std::to_string(server.port)
                          + " could not be asked for the latest version: " + curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // Any other status is rejected, including 3xx, because redirects are not followed.
    if (status != 200)
        throw UpdateError("The update server " + server.host + ":" + std::to_string(server.port)
                          + " answered with status " + std::to_string(status) + ".");
    return download.body;
}

std::string NewVersionMessage(const std::string& langCode, const std::string& remoteVersion)
{
    // Any other language code gets the English text.
    if (langCode == "de")
        return "Neue Version verf\xC3\xBCgbar : " + remoteVersion;
    if (langCode == "fr")
        return "Nouvelle version disponible : " + remoteVersion;
    return "New version available : " + remoteVersion;
}

bool CheckForUpdate(const std::string& langCode, const InstallConfig& config, SettingsAccess& settings,
                    const std::function<void(const std::string&)>& showMessage, std::string& remoteExePath,
                    const FetchLimits& limits)
{
    if (config.updateHost.empty())
        return false;  // an installation without updates
    const auto server = ParseHostPort(config.updateHost, 80);
    if (!server)
        throw UpdateError("The update host \"" + config.updateHost + "\" is no host.");
    const std::string version = VersionFromDocument(FetchVersionDocument(*server, limits));
    // The version goes into a path and into settings, so it is checked first; a "/" or "\" can
    // never reach them.
    if (!IsFileNameComponent(version))
        throw UpdateError("The latest version \"" + version + "\" named by the update server is not a valid version.");
    // The settings are written before the comparison, so they change even when the remote version
    // is not newer.
    remoteExePath = "/Korvane_install_" + version + ".exe";
    settings.WriteSetting("RemoteExe", "Path", remoteExePath);
    settings.WriteSetting("RemoteExe", "Name", "korvane_install_" + version + ".exe");
    const bool newer = IsNewerVersion(CurrentVersion, version);
    // An empty std::function would throw bad_function_call, so it is tested first.
    if (newer && showMessage)
        showMessage(NewVersionMessage(langCode, version));
    return newer;
}

}  // namespace korvane::update
