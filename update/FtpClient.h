#pragma once

#include "InstallConfig.h"

#include <chrono>
#include <memory>
#include <string>

namespace korvane::update {

// What an FTP session needs. The password is held only here and handed to
// the network library; it is never logged or shown.
struct FtpLogin {
    HostPort server;
    std::string user;
    std::string password;
    FtpTls tls = FtpTls::Optional;
    std::string caFile;  // trusted besides the system's CAs
    std::chrono::milliseconds timeout{300000};  // on each wait for the network
};

// One FTP session in passive mode with the image type, through libcurl: the
// control connection is kept from the log-in to the log-out. TLS, when used,
// always verifies the server's certificate chain and host name.
class FtpClient {
public:
    explicit FtpClient(FtpLogin login);
    ~FtpClient();  // logs out (QUIT) when still connected
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects, sends USER and PASS, sets the type. False with the reason.
    bool LogIn();
    // The size the server announces (SIZE); -1 when it refuses.
    long long Size(const std::string& remotePath);
    // RETR of the whole file into memory. False when the transfer fails or
    // ends with another byte count than `expectedSize` (when not negative).
    bool Retrieve(const std::string& remotePath, std::string& content, long long expectedSize = -1);
    // QUIT, then the session is over.
    void LogOut();

    // Why the last step failed.
    const std::string& Error() const { return error_; }

private:
    struct Handle;
    bool Perform(const std::string& remotePath, bool body, std::string* content);

    FtpLogin login_;
    std::unique_ptr<Handle> handle_;
    std::string error_;
};

}  // namespace korvane::update
