#pragma once

#include "InstallConfig.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace korvane {
class SettingsAccess;
}

namespace korvane::update {

// A version check that could not be completed: the server could not be
// reached or did not answer as it should. The message says which.
class UpdateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the remote version is newer: the parts between "." compared as
// signed 32-bit integers (anything else counts as 0), over the length of the
// shorter list only.
bool IsNewerVersion(const std::string& local, const std::string& remote);

// Letters, digits, ".", "-" and "_" only: safe inside a file name.
bool IsFileNameComponent(const std::string& text);

// The "version" text of a version document. Throws UpdateError when the
// document is not a UTF-8 JSON object with a "version" that reads as text.
std::string VersionFromDocument(const std::string& body);

// The limits of one request for the version document.
struct FetchLimits {
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds whole{5000};  // once connected
    std::size_t maxBody = 64 * 1024;
};

// One HTTP/1.1 GET of the version document from the update server, status
// 200 only, redirects not followed. Throws UpdateError.
std::string FetchVersionDocument(const HostPort& server, const FetchLimits& limits = {});

// The message that tells of a newer version, by language code.
std::string NewVersionMessage(const std::string& langCode, const std::string& remoteVersion);

// The version check at start-up: fetches the document, records where the
// installer lies ("RemoteExe"/"Path" then "Name"), and when the remote
// version is newer shows the message and returns true. With no UpdateHost
// it does nothing and returns false. Throws UpdateError, and SettingsError
// when the settings cannot be written.
bool CheckForUpdate(const std::string& langCode, const InstallConfig& config, SettingsAccess& settings,
                    const std::function<void(const std::string&)>& showMessage, std::string& remoteExePath,
                    const FetchLimits& limits = {});

}  // namespace korvane::update
