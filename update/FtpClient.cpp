/*
 * Wraps one libcurl easy handle as an FTP session. The constructor sets every option once. Each
 * request (log-in check, size, retrieve) reuses the handle through Perform, which sets only the
 * URL, whether the body is fetched and where it goes, so libcurl can keep the control connection
 * between calls. Failures leave their reason in error_. After LogOut releases the handle, any
 * later request reports that the network library could not be started.
 */
#include "FtpClient.h"

#include <curl/curl.h>

#include <sodium.h>

namespace korvane::update {
namespace {

// This is libcurl's write callback: returning the full byte count tells libcurl that all data was
// taken. A null target discards the data.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* content = static_cast<std::string*>(user);
    if (!content)
        return size * count;
    content->append(data, size * count);
    return size * count;
}

std::string Url(const HostPort& server, const std::string& path)
{
    // A host holding a colon is an IPv6 address and must be bracketed in the URL.
    const bool bracket = server.host.find(':') != std::string::npos;
    // Paths are from the server's root: "//" keeps libcurl from making them
    // relative to the log-in folder.
    std::string escaped;
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
            escaped += c;
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            escaped += hex;
        }
    }
    return "ftp://" + (bracket ? "[" + server.host + "]" : server.host) + ":" + std::to_string(server.port) + "/"
           + (escaped.starts_with("/") ? "%2F" + escaped.substr(1) : escaped);
}

}  // namespace

struct FtpClient::Handle {
    CURL* curl = nullptr;
    ~Handle()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

FtpClient::FtpClient(FtpLogin login) : login_(std::move(login)), handle_(std::make_unique<Handle>())
{
    // The static runs the global initialisation once per process. If it fails, curl stays null and
    // every Perform reports it.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    handle_->curl = initialised ? curl_easy_init() : nullptr;
    CURL* curl = handle_->curl;
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, login_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, login_.password.c_str());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);  // plain PASV
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // TYPE I
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // timeout is in milliseconds, but the server response and stall limits take whole seconds,
    // with a minimum of 1. For example, 300000 ms gives 300 s and 500 ms gives 1 s.
    const long timeout = static_cast<long>(login_.timeout.count());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, timeout / 1000));
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeout);
    // A transfer that stalls for the time-out ends as a failure.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, timeout / 1000));
    // Required fails without TLS, Optional falls back to plain FTP, and None never tries TLS.
    const long tls = login_.tls == FtpTls::Required ? CURLUSESSL_ALL
                     : login_.tls == FtpTls::Optional ? CURLUSESSL_TRY
                                                      : CURLUSESSL_NONE;
    curl_easy_setopt(curl, CURLOPT_USE_SSL, tls);
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, CURLFTPAUTH_TLS);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!login_.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, login_.caFile.c_str());  // the system's folder of CAs stays in use
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
}

FtpClient::~FtpClient()
{
    LogOut();
    // Wipes the copy of the password held in login_.
    sodium_memzero(login_.password.data(), login_.password.size());
}

bool FtpClient::Perform(const std::string& remotePath, bool body, std::string* content)
{
    CURL* curl = handle_ ? handle_->curl : nullptr;
    if (!curl) {
        error_ = "the network library could not be started";
        return false;
    }
    const std::string url = Url(login_.server, remotePath);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Without the body, libcurl still connects and logs in, but transfers no file data.
    curl_easy_setopt(curl, CURLOPT_NOBODY, body ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, content);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        error_ = curl_easy_strerror(result);
        return false;
    }
    return true;
}

bool FtpClient::LogIn()
{
    return Perform("/", false, nullptr);
}

long long FtpClient::Size(const std::string& remotePath)
{
    if (!Perform(remotePath, false, nullptr))
        return -1;
    curl_off_t size = -1;
    // CONTENT_LENGTH_DOWNLOAD_T stays -1 when the server gave no size.
    curl_easy_getinfo(handle_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size;
}

bool FtpClient::Retrieve(const std::string& remotePath, std::string& content, long long expectedSize)
{
    content.clear();
    // The reserve is only a hint; a negative or zero size skips it.
    if (expectedSize > 0)
        content.reserve(static_cast<std::size_t>(expectedSize));
    if (!Perform(remotePath, true, &content))
        return false;
    // An expected size of 0 still demands an empty file. If 1000 bytes are expected and 998
    // arrive, the step fails with both counts in the reason.
    if (expectedSize >= 0 && static_cast<long long>(content.size()) != expectedSize) {
        error_ = "the server sent " + std::to_string(content.size()) + " bytes instead of the " +
                 std::to_string(expectedSize) + " it announced";
        return false;
    }
    return true;
}

void FtpClient::LogOut()
{
    handle_.reset();  // libcurl sends QUIT as it closes the control connection
}

}  // namespace korvane::update
